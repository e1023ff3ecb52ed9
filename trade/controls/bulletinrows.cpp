/*
 * Turns bulletin titles into list cells and handles the opening of one bulletin. Both ways send a
 * query for the text: building does so through a callback for unread titles, opening directly for
 * the id given, whether read or not.
 */
#include "bulletinrows.h"

#include "fundmessages.h"
#include "tradesession.h"
#include "tradetexttable.h"

namespace trade {

std::vector<SBulletinRow> BuildBulletinRows(const std::vector<CDeclareTitle>& titles, const ITradeTexts& texts,
                                            const std::function<void(const std::string& id)>& query) {
    std::vector<SBulletinRow> rows;
    rows.reserve(titles.size());
    for (const CDeclareTitle& t : titles) {
        SBulletinRow r;
        const std::string& id = t.col[CDeclareTitle::COL_ID];
        std::string flag = t.col[CDeclareTitle::COL_READ];
        if (flag == "0") {
            if (!id.empty()) query(id);
            // The row shows as read even when an empty id kept the query from being sent; the
            // title passed in is not changed.
            flag = "1";
        }
        r.cells[0] = id;
        r.cells[1] = t.col[CDeclareTitle::COL_TIME];
        r.cells[2] = t.col[3];  // 8112
        r.cells[3] = GetFlagText(flag, texts);
        r.cells[4] = t.col[CDeclareTitle::COL_TITLE];
        r.cells[5] = flag;
        rows.push_back(r);
    }
    return rows;
}

bool OpenBulletin(CTradeSession& s, const std::string& id, bool& markedRead) {
    markedRead = false;
    const bool found = s.bulletins.Update([&](std::vector<CDeclareTitle>& list) {
        for (CDeclareTitle& t : list)
            if (t.col[CDeclareTitle::COL_ID] == id) {
                if (t.col[CDeclareTitle::COL_READ] == "0") {
                    t.col[CDeclareTitle::COL_READ] = "1";
                    markedRead = true;
                }
                // The search ends at the first title with this id, so a duplicate further down
                // keeps its flag.
                return true;
            }
        return false;
    });
    // The query is sent after Update has returned, not from inside its callback.
    if (found && !id.empty()) QueryBulletinContent(s, id);
    return found;
}

}  // namespace trade
