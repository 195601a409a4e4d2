#pragma once
// CborSax: reads a CBOR document held whole in memory into a SAX handler, with the events
// nlohmann's sax_parse gives for input_format_t::cbor in strict mode (one item and nothing
// after it; tags refused; null, booleans and half, single and double floats as the only
// simple values), so a handler cannot tell the two apart on a sound document.
//
// Why not the library's own reader: it copies a byte string one byte at a time, through
// its input adapter, into a vector it never reserves, and a baked picture is mostly byte
// strings (its artwork's channels, its pieces' table): that loop was a seventh of a large
// picture's load. Here a string is one copy. Nesting is kept on a stack of its own, so a
// document nested a million levels deep is refused or read, never a stack overflow.
//
// A damaged document (cut short, a reserved length, a string past the end, a stray break,
// a key that is not text, bytes after the item) is reported to the handler's parse_error
// with the byte it was found at, as the library reports it; the read then returns false.

#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

namespace pigmenta {

/// Feeds the CBOR document in `bytes` to `sax`; false when the document is damaged or the
/// handler stopped the read (a handler call returned false).
bool SaxParseCbor(std::span<const uint8_t> bytes, nlohmann::json_sax<nlohmann::json>& sax);

}  // namespace pigmenta
