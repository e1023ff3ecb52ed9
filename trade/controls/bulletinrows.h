// The bulletin list's rows from the session's titles, and opening one bulletin: unread
// bulletins are asked for once per refill, in list order, and then shown as read.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "traderecords.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

enum { BULLETIN_COLUMNS = 6 };
struct SBulletinRow {
    std::string cells[BULLETIN_COLUMNS];  // id, time, 8112 text, read text, 8111 text, flag
};

// Rows for the titles in their order; query(id) runs for each unread title that has an id.
std::vector<SBulletinRow> BuildBulletinRows(const std::vector<CDeclareTitle>& titles, const ITradeTexts& texts,
                                            const std::function<void(const std::string& id)>& query);

// The double click on a row showing this id: asks for the bulletin's text and marks the
// session's title read. False when the session holds no title with that id; markedRead says
// whether its flag went from "0" to "1".
bool OpenBulletin(CTradeSession& session, const std::string& id, bool& markedRead);

}  // namespace trade
