/*
 * Builds and parses FIX messages with QuickFIX, passing only tags and strings, so callers see none
 * of its types.
 */
#include "quickfix_side.h"

#include <quickfix/Message.h>

namespace qfside {

std::string Build(const std::string& msgType, const std::string& sender, const std::vector<Field>& body) {
    FIX::Message m;
    m.getHeader().setField(FIX::BeginString("FIX.4.2"));
    m.getHeader().setField(FIX::MsgType(msgType));
    m.getHeader().setField(FIX::MsgSeqNum(0));
    m.getHeader().setField(49, sender);
    // With false, setField does not overwrite, so a repeated tag is added beside the earlier one.
    for (const Field& f : body) m.setField(FIX::StringField(f.tag, f.value), false);
    return m.toString();
}

bool Parse(const std::string& msg, FieldSink sink, void* context) {
    FIX::Message m;
    try {
        m.setString(msg, true);
    } catch (...) {
        return false;
    }
    // Walks the body only; header and trailer are field maps of their own.
    for (FIX::FieldMap::iterator it = m.begin(); it != m.end(); ++it) sink(context, it->getTag(), it->getString());
    return true;
}

}  // namespace qfside
