// The detail of one warehouse document: a title and label/value pairs with the record's field
// texts as they stand, and the page the detail window shows for it.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace trade {

class CTradeSession;

struct SDocumentDetail {
    std::string title;
    std::vector<std::pair<std::string, std::string>> pairs;
    bool empty() const { return title.empty() && pairs.empty(); }
};

// The detail of the first record of the kind's list (kinds 0, 2, 3, 4, 5, 7) whose id is `id`,
// filtered as the page's rows are; empty when none matches.
SDocumentDetail FindDocumentDetail(int kind, const std::string& id, const CTradeSession& s);

// The detail as an HTML page (GBK): a heading and a two-column table. Every text is escaped,
// so server texts show as written and never become markup.
std::string DocumentDetailHtml(const SDocumentDetail& d);
std::string EscapeHtml(const std::string& text);

}  // namespace trade
