// The venue's warehouse store: delivery warehouses, commodity groups and, per account, the
// warehouse documents of every kind (entry bins, entry applications with their history, out
// bins, receipts, pick-up intentions, receipt-to-entry orders). It answers the queries with
// whole lists, the operations with the changed document (and a push of a document they
// create), moves documents to plausible states, and refuses the next request of a type with
// a code and text when told. The trade server runs it on its links' thread.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "venuespot.h"

namespace venue {

struct SVenueDocument {
    std::vector<std::pair<int, std::string>> fields;  // in the message's tag order
    std::vector<std::pair<std::string, std::string>> attrs;
    std::string Get(int tag) const;
    void Set(int tag, const std::string& value);
};

// One message the store sends: its type and fields.
struct SVenueMessage {
    std::string type;
    TradeFields fields;
};

class CVenueWarehouse {
public:
    // Seeded: two warehouses, two groups, and for every account asked about the documents of
    // every kind in every status on the spot codes given (the first two used).
    explicit CVenueWarehouse(std::vector<std::string> spotCodes = {"AG", "AU"});

    // The answer (first) and pushes that follow for a request of the account; false when the
    // type is not the store's.
    bool Answer(const std::string& account, const std::string& type, const std::map<int, std::string>& in,
                std::vector<SVenueMessage>& out);

    // The price text of each code (the pick-ups' delivery price, 1249), for the stores seeded
    // from now on; a code left out gets none.
    void SetPrices(const std::map<std::string, std::string>& prices);

    // The next request of this type is refused with (code, text).
    void RefuseNext(const std::string& type, const std::string& code, const std::string& text);

    // The account's documents of one list ("bins", "applies", "outbins", "receipts", "picks",
    // "orders"), as stored.
    std::vector<SVenueDocument> Documents(const std::string& account, const std::string& list);
    // Replaces a list of the account (tests set up their own cases).
    void SetDocuments(const std::string& account, const std::string& list, std::vector<SVenueDocument> docs);

private:
    struct SAccountStore {
        std::map<std::string, std::vector<SVenueDocument>> lists;
        std::vector<SVenueDocument> history;  // every change of an application, in order
        int next = 100;
    };
    SAccountStore& Store(const std::string& account);
    void Seed(SAccountStore& s, const std::string& account);

    std::mutex mu_;
    std::vector<std::string> codes_;
    std::map<std::string, std::string> prices_;
    std::map<std::string, SAccountStore> accounts_;
    std::map<std::string, std::pair<std::string, std::string>> refusals_;
};

}  // namespace venue
