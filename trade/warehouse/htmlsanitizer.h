// Bulletin texts are HTML from the trade server, shown in an embedded browser. Before the
// control gets one, everything that could run, load or submit anything goes: scripts, styles,
// frames, objects, forms, meta, link and base elements (script, style and iframe with their
// content), event handlers, javascript:, vbscript: and data: addresses, images (their alt text
// stays), background attributes and CSS that could fetch (url(...), expressions, imports).
// Formatting and links stay; a link is followed only when clicked. Text passes byte for byte
// (GBK included: no trail byte is ever "<", ">", "&" or a quote), and the work is linear.
#pragma once
#include <string>

namespace trade {

std::string SanitizeBulletinHtml(const std::string& html);

}  // namespace trade
