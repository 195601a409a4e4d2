#pragma once
// ReadBundleTemplate: a template of a content bundle, parsed straight from its stored bytes.
// The baked pictures are megabytes of CBOR; decoding them into a JSON document first and
// parsing that cost about three times the streaming parse, on every first play of a picture.

#include <memory>
#include <string_view>

namespace pigmenta {

class ContentBundles;
class Template;

/// The template "<name>.cbor" or "<name>.json" of `bundle`, parsed without an intermediate
/// document. nullptr, with an error line naming it, when it is missing or cannot be used.
std::shared_ptr<const Template> ReadBundleTemplate(ContentBundles& bundles, std::string_view bundle,
                                                   std::string_view name);

}  // namespace pigmenta
