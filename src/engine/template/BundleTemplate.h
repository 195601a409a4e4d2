#pragma once
// ReadBundleTemplate: a template of a content bundle, parsed straight from its stored bytes.
// The baked pictures are megabytes of CBOR; decoding them into a JSON document first and
// parsing that cost about three times the streaming parse, on every first play of a picture.

#include <memory>
#include <string>
#include <string_view>

namespace pigmenta {

class ContentBundles;
class Template;

/// The template "<name>.cbor" or "<name>.json" of `bundle`, parsed without an intermediate
/// document. nullptr, with an error line naming it, when it is missing or cannot be used.
std::shared_ptr<const Template> ReadBundleTemplate(ContentBundles& bundles, std::string_view bundle,
                                                   std::string_view name);

/// The template `name` from the bytes of its bundle file (CBOR or JSON text), as
/// ReadBundleTemplate parses them. It touches no bundle and no world, so a picture can be
/// parsed away from the main thread while the one on screen plays (logging is thread-safe).
std::shared_ptr<const Template> ParseBundleTemplate(std::string name, const std::string& bytes);

}  // namespace pigmenta
