/*
 * Answers warehouse requests from a set of documents per account, which Seed makes up when the
 * account is first used. Answer checks for a refusal set beforehand, then lists documents or
 * changes one and sends it back, for some types followed by a second message with a new document.
 * A document is an ordered list of tags and texts, laid out by Make from the tag list of its kind.
 * Answer and the setters lock mu_, while Store and Seed rely on their caller holding it.
 */
#include "venuewarehouse.h"

#include <cstdio>
#include <cstdlib>

namespace venue {

namespace {

// Here and in the lists below, the first tag is the one Find compares, so it must stay the
// document's number. The order is that of the reply's fields. A field that is not listed cannot be
// set later, so a new one has to be added here first.
const std::vector<int> kBinTags = {1148, 1114, 1245, 1244, 1142, 1115, 55,   1140, 1149, 1146, 1252, 1141, 1150, 8160,
                                   1152, 8161, 1153, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1154, 1246, 1155, 1260};
const std::vector<int> kApplyTags = {1142, 1114, 1245, 1244, 1115, 55,   1144, 1147, 1146, 1141,
                                     1116, 1117, 1145, 1140, 1119, 1120, 1121, 1122, 1260};
const std::vector<int> kOutBinTags = {1156, 1148, 1115, 1258, 1245, 1244, 1114, 1108, 1252, 1146, 1152, 1116, 1117, 1107,
                                      1118, 1119, 1120, 1121, 1122, 1154, 1246, 1155, 1260, 1170, 1123, 8108, 8107};
const std::vector<int> kReceiptTags = {1160, 1161, 1148, 1115, 1258, 1245, 1244, 1114, 1153, 8163,
                                       8165, 8164, 8162, 1150, 1116, 1117, 1162, 1163, 1146, 1252,
                                       1107, 1118, 1119, 1120, 1121, 1122, 1154, 1250, 1155, 1260};
// A pick has two numbers: 1266 stands first for Find, and 1259 is what the 2632 and 2638 requests
// match on.
const std::vector<int> kPickTags = {1266, 1245, 1244, 1115, 1258, 1114, 8148, 1111, 1168, 1169, 1249,
                                    1250, 1171, 1126, 1253, 1123, 8108, 8107, 1124, 1125, 1127, 1128,
                                    1129, 1130, 9309, 9305, 1131, 1172, 1173, 1170, 1259, 1146};
const std::vector<int> kOrderTags = {1200, 1160, 1148, 1245, 1244, 1115, 1114, 1258, 1145, 1144, 1146, 1252,
                                     1141, 1116, 1117, 1119, 1120, 1121, 1118, 1122, 1154, 1250, 1155, 1260};
const std::vector<int> kWarehouseTags = {1114, 1132, 1254, 1255, 1124, 1134, 1135, 1136, 1125, 1256, 1257};
const std::vector<int> kGroupTags = {1115, 1274, 1273, 1275, 1276, 1277, 1278};

// Lays out every tag as empty before filling in values, so documents of a kind carry the same tags
// in the same order and the i-th value of each tag belongs to row i. A value whose tag is not in
// the list is dropped by Set.
SVenueDocument Make(const std::vector<int>& tags, std::initializer_list<std::pair<int, std::string>> values) {
    SVenueDocument d;
    for (int t : tags) d.fields.emplace_back(t, std::string());
    for (const auto& v : values) d.Set(v.first, v.second);
    return d;
}

// Writes the fields of all documents first and all attribute pairs after them. Tag 1260 goes out
// as the document's number of attributes whatever its stored text, which lets a reader share out
// the pairs: counts of 2, 0 and 2 give the first two pairs to the first document and the last two
// to the third.
TradeFields Rows(const std::vector<SVenueDocument>& docs) {
    TradeFields f = {{9001, "0"}, {9003, std::to_string(docs.size())}};
    for (const SVenueDocument& d : docs)
        for (const auto& x : d.fields)
            f.emplace_back(x.first, x.first == 1260 ? std::to_string(d.attrs.size()) : x.second);
    for (const SVenueDocument& d : docs)
        for (const auto& a : d.attrs) {
            f.emplace_back(1137, a.first);
            f.emplace_back(1261, a.second);
        }
    return f;
}

// Three decimals always, so a weight seeded as "10" reads "12.500" once 2.5 has been added.
std::string Weight(double v) {
    char b[32];
    snprintf(b, sizeof b, "%.3f", v);
    return b;
}

std::string Field(const std::map<int, std::string>& in, int tag) {
    auto it = in.find(tag);
    return it == in.end() ? std::string() : it->second;
}

// The pointer goes into the list and holds until that list next grows or is replaced; null when no
// document has the number.
SVenueDocument* Find(std::vector<SVenueDocument>& docs, const std::string& id) {
    for (SVenueDocument& d : docs)
        if (!d.fields.empty() && d.fields[0].second == id) return &d;
    return nullptr;
}

}  // namespace

// A tag that is absent and one that is empty read alike.
std::string SVenueDocument::Get(int tag) const {
    for (const auto& f : fields)
        if (f.first == tag) return f.second;
    return std::string();
}

// Changes a tag that Make laid out and ignores any other, so a document's tags and their order
// stay fixed.
void SVenueDocument::Set(int tag, const std::string& value) {
    for (auto& f : fields)
        if (f.first == tag) {
            f.second = value;
            return;
        }
}

// Seed reads codes_[0] and codes_[1] without a check, so a shorter list is filled up to two.
CVenueWarehouse::CVenueWarehouse(std::vector<std::string> spotCodes) : codes_(std::move(spotCodes)) {
    while (codes_.size() < 2) codes_.push_back("AG");
}

// Kept until a request of this type arrives; a second call for the same type before then replaces
// the first.
void CVenueWarehouse::RefuseNext(const std::string& type, const std::string& code, const std::string& text) {
    std::lock_guard<std::mutex> g(mu_);
    refusals_[type] = {code, text};
}

// Replaces the whole map. A price is copied into a pick when the pick is made, so picks that exist
// already keep theirs.
void CVenueWarehouse::SetPrices(const std::map<std::string, std::string>& prices) {
    std::lock_guard<std::mutex> g(mu_);
    prices_ = prices;
}

// Call with mu_ held. Any first mention of an account seeds it, even a read through Documents;
// later calls find the documents as requests have left them.
CVenueWarehouse::SAccountStore& CVenueWarehouse::Store(const std::string& account) {
    auto it = accounts_.find(account);
    if (it != accounts_.end()) return it->second;
    SAccountStore& s = accounts_[account];
    Seed(s, account);
    return s;
}

// Returns a copy made under the lock, so the caller can go through it while requests are being
// answered. A list name not used before gives an empty list.
std::vector<SVenueDocument> CVenueWarehouse::Documents(const std::string& account, const std::string& list) {
    std::lock_guard<std::mutex> g(mu_);
    return Store(account).lists[list];
}

// Store comes first, so a new account is seeded and then has this one list replaced. Its other
// lists and its history keep their rows.
void CVenueWarehouse::SetDocuments(const std::string& account, const std::string& list, std::vector<SVenueDocument> docs) {
    std::lock_guard<std::mutex> g(mu_);
    Store(account).lists[list] = std::move(docs);
}

// Runs once per account. The rows depend only on the account, the first two codes and the prices
// set by then, and the state tags count upwards from row to row so that a list shows many states
// at once.
void CVenueWarehouse::Seed(SAccountStore& s, const std::string& account) {
    const std::string a = account, c0 = codes_[0], c1 = codes_[1];
    // Code, group and warehouse alternate together: even rows have the first code, G1 and W01, odd
    // rows the second code, G2 and W02.
    auto code = [&](int i) { return i % 2 ? c1 : c0; };
    // A code without a price gives empty text, not "0".
    auto price = [&](const std::string& c) {
        auto it = prices_.find(c);
        return it == prices_.end() ? std::string() : it->second;
    };
    auto group = [](int i) { return i % 2 ? std::string("G2") : std::string("G1"); };
    auto wh = [](int i) { return i % 2 ? std::string("W02") : std::string("W01"); };
    std::vector<SVenueDocument>& bins = s.lists["bins"];
    for (int i = 0; i < 5; ++i) {
        SVenueDocument d = Make(kBinTags, {{1148, "RK00" + std::to_string(i + 1)}, {1114, wh(i)}, {1245, "ORG1"},
                                           {1244, a}, {1142, "SQ00" + std::to_string(i + 1)}, {1115, group(i)},
                                           {55, code(i)}, {1140, "2026-11-0" + std::to_string(i + 1)},
                                           {1149, std::to_string(i)}, {1141, "100"}, {1150, "100"}, {8160, "10"},
                                           {1152, "20"}, {8161, "5"}, {1153, "15"}, {1116, "25"}, {1117, "4"},
                                           {1119, "B2026" + std::to_string(i)}, {1120, "2026-10"}, {1121, "箱装"},
                                           {1122, "华东冶炼厂"}, {1155, "王经办"}});
        // The last bin gets small fractions that have no exact binary form: 0.3 - 0.1 - 0.2 worked
        // out in doubles is about -2.8e-17 and not 0.
        if (i == 4) d.Set(1150, "0.3"), d.Set(1152, "0.1"), d.Set(1153, "0.2"), d.Set(8160, "0"), d.Set(8161, "0");
        // These bins alone are seeded with attributes, so their 1260 goes out as 2 and that of
        // other seeded documents that have the tag as 0.
        d.attrs = {{"纯度", "99.99%"}, {"产地", "江西"}};
        bins.push_back(d);
    }
    // A bin on a code that is no spot symbol: the page leaves it out.
    bins.push_back(Make(kBinTags, {{1148, "RK009"}, {1114, "W01"}, {55, "NOSPOT"}, {1149, "4"}}));
    std::vector<SVenueDocument>& applies = s.lists["applies"];
    for (int i = 0; i < 7; ++i)
        applies.push_back(Make(kApplyTags, {{1142, "SQ00" + std::to_string(i + 1)}, {1114, wh(i)}, {1245, "ORG1"},
                                            {1244, a}, {1115, group(i)}, {55, code(i)}, {1144, std::to_string(i)},
                                            {1147, i == 6 ? "2" : "0"}, {1141, "100"}, {1116, "25"}, {1117, "4"},
                                            {1145, "2026-11-10 09:3" + std::to_string(i)}, {1140, "2026-12-01"},
                                            {1119, "B2026" + std::to_string(i)}, {1120, "2026-10"},
                                            {1121, "箱装"}, {1122, "华东冶炼厂"}}));
    // Three more with 1144 held at 6 while 1147 runs through 0, 1 and 2, so that each pairing with
    // that state occurs.
    for (int n = 0; n < 3; ++n)
        applies.push_back(Make(kApplyTags, {{1142, "TZ00" + std::to_string(n + 1)}, {1114, "W01"}, {1115, "G1"},
                                            {55, c0}, {1144, "6"}, {1147, std::to_string(n)}, {1141, "50"},
                                            {1145, "2026-11-12 10:00"}, {1140, "2026-12-05"}, {1119, "N" + std::to_string(n)},
                                            {1122, "华北金属"}}));
    std::vector<SVenueDocument>& outs = s.lists["outbins"];
    for (int i = 0; i < 6; ++i)
        outs.push_back(Make(kOutBinTags, {{1156, "CK00" + std::to_string(i + 1)}, {1148, "RK001"}, {1115, group(i)},
                                          {1258, code(i)}, {1245, "ORG1"}, {1244, a}, {1114, wh(i)},
                                          {1108, std::to_string(i)}, {1152, "10"}, {1107, "2026-11-2" + std::to_string(i)},
                                          {1119, "B20260"}, {1170, "TH" + std::to_string(i)}, {1123, "李提货"},
                                          {8108, "11010519491231002X"}, {8107, "13800000000"}}));
    std::vector<SVenueDocument>& receipts = s.lists["receipts"];
    for (int i = 0; i < 3; ++i)
        receipts.push_back(Make(kReceiptTags, {{1160, "CD00" + std::to_string(i + 1)}, {1161, std::to_string(i + 1)},
                                               {1148, "RK001"}, {1115, group(i)}, {1258, code(i)}, {1245, "ORG1"},
                                               {1244, a}, {1114, wh(i)}, {1153, "0.3"}, {8163, "0"}, {8165, "0.1"},
                                               {8164, "0.2"}, {8162, "0"}, {1150, "0"}, {1116, "0.1"}, {1117, "3"},
                                               {1162, "2026-11-15"}, {1163, std::to_string(i)}, {1119, "B20261"}}));
    // The last receipt, CD003, is the one the seeded orders name in 1160; it gets larger amounts
    // than the fractions of the other two.
    receipts.back().Set(1153, "50");
    receipts.back().Set(8165, "10");
    std::vector<SVenueDocument>& picks = s.lists["picks"];
    // Tag 1171 runs from 0 to 8. Odd rows have 1126 at "1" and tags 1127 to 1131, 9309 and 9305
    // filled in; even rows leave those empty, so both forms of a pick appear.
    for (int i = 0; i < 9; ++i)
        picks.push_back(Make(kPickTags, {{1266, "TY00" + std::to_string(i + 1)}, {1245, "ORG1"}, {1244, a},
                                         {1115, group(i)}, {1258, code(i)}, {1114, wh(i)}, {8148, "CJ" + std::to_string(i)},
                                         {1168, "5"}, {1169, "2026-11-20"}, {1249, price(code(i))}, {1171, std::to_string(i)},
                                         {1126, i % 2 ? "1" : "0"}, {1123, "赵提货"}, {8108, "11010519491231002X"},
                                         {8107, "13900000000"}, {1124, "上海市"}, {1125, "200000"},
                                         {1127, i % 2 ? "某公司" : ""}, {1128, i % 2 ? "某公司" : ""},
                                         {1129, i % 2 ? "南京路1号" : ""}, {1130, i % 2 ? "021-1234" : ""},
                                         {9309, i % 2 ? "6222000011" : ""}, {9305, i % 2 ? "某银行" : ""},
                                         {1131, i % 2 ? "TAX1" : ""},
                                         {1170, "TH0" + std::to_string(i)}, {1259, "PD00" + std::to_string(i + 1)}}));
    std::vector<SVenueDocument>& orders = s.lists["orders"];
    for (int i = 0; i < 5; ++i)
        orders.push_back(Make(kOrderTags, {{1200, "ZR00" + std::to_string(i + 1)}, {1160, "CD003"}, {1148, "RK001"},
                                           {1245, "ORG1"}, {1244, a}, {1115, group(i)}, {1114, wh(i)}, {1258, code(i)},
                                           {1145, "2026-11-18 14:00"}, {1144, std::to_string(i)}, {1141, "5"},
                                           {1116, "1"}, {1117, "5"}, {1119, "B20261"}, {1118, "H1"}, {1250, "周负责"},
                                           {1155, "王经办"}}));
    // An application's history begins with its seeded state. Requests 2604, 2662 and 2606 add a
    // copy after each change, and 2664 reads them back.
    for (const SVenueDocument& d : applies) s.history.push_back(d);
}

// False means the type is not handled here and out is untouched. On true the reply has been added
// to out, refusals included, and for 2614, 2620 and 2628 a second message may follow it.
bool CVenueWarehouse::Answer(const std::string& account, const std::string& type, const std::map<int, std::string>& in,
                             std::vector<SVenueMessage>& out) {
    // The names on the right must be those Seed fills; any other would be answered with an empty
    // list.
    static const std::map<std::string, std::string> kQueries = {
        {"2608", "applies"}, {"2610", "bins"}, {"2618", "outbins"}, {"2626", "receipts"},
        {"2634", "picks"},   {"2656", "orders"},
    };
    // A type must stand both here and in the chain below. Missing here, it is turned away; missing
    // there, it would count as handled with no reply added.
    static const char* const kOperations[] = {"2600", "2660", "2604", "2662", "2606", "2614", "2620", "2628",
                                               "2632", "2638", "2636", "2654", "2664"};
    bool mine = kQueries.count(type) != 0;
    for (const char* t : kOperations) mine = mine || type == t;
    if (!mine) return false;
    // A reply's type is the request's plus one: 2604 is answered by 2605.
    const std::string replyType = std::to_string(atoi(type.c_str()) + 1);
    std::lock_guard<std::mutex> g(mu_);
    // Comes before Store, so a refused request changes no document and does not even seed the
    // account. The entry is erased once used, so the next request of this type goes through.
    auto refusal = refusals_.find(type);
    if (refusal != refusals_.end()) {
        out.push_back({replyType, {{9001, refusal->second.first}, {9002, refusal->second.second}}});
        refusals_.erase(refusal);
        return true;
    }
    SAccountStore& s = Store(account);
    auto reply = [&](const std::vector<SVenueDocument>& docs) { out.push_back({replyType, Rows(docs)}); };
    auto push = [&](const char* t, const SVenueDocument& d) { out.push_back({t, Rows({d})}); };
    auto missing = [&] { out.push_back({replyType, {{9001, "44"}, {9002, "单据不存在"}}}); };
    // One counter per account serves all prefixes, so the numbers of one kind may have gaps: after
    // SQ with n comes CK with n + 1.
    auto next = [&](const char* prefix) { return prefix + std::to_string(++s.next); };
    const std::string id = Field(in, 1262), op = Field(in, 1263);
    // A missing or unreadable weight counts as 0.
    const double weight = atof(Field(in, 1264).c_str());

    if (kQueries.count(type)) {
        // The whole list goes back; no field of the request narrows it.
        reply(s.lists[kQueries.at(type)]);
    } else if (type == "2600") {
        reply({Make(kWarehouseTags, {{1114, "W01"}, {1132, "一号交收库"}, {1124, "上海市浦东"}}),
               Make(kWarehouseTags, {{1114, "W02"}, {1132, "二号交收库"}, {1124, "天津市"}})});
    } else if (type == "2660") {
        reply({Make(kGroupTags, {{1115, "G1"}, {1273, "白银"}}), Make(kGroupTags, {{1115, "G2"}, {1273, "黄金"}})});
    } else if (type == "2604" || type == "2662") {
        SVenueDocument* d = nullptr;
        // Built before the two types part, so a 2662 uses up a number as well although it drops
        // this document.
        SVenueDocument created = Make(kApplyTags, {{1142, next("SQ")}, {1245, "ORG1"}, {1244, account}, {1115, "G1"},
                                                   {1144, "0"}, {1145, "2026-12-17 10:00"}});
        if (type == "2662") {
            d = Find(s.lists["applies"], Field(in, 1142));
            // The comma first queues the refusal and then returns true: the request has been dealt
            // with, though it failed.
            if (!d) return missing(), true;
        } else {
            s.lists["applies"].push_back(created);
            // The address is taken after the append, because growing the vector may move every
            // element.
            d = &s.lists["applies"].back();
        }
        // Each of these tags is overwritten, so one that the request leaves out becomes empty and
        // does not keep its earlier value. The number in 1142 and the state in 1144 are not among
        // them.
        for (int t : {1114, 55, 1141, 1116, 1117, 1119, 1120, 1121, 1122, 1140}) d->Set(t, Field(in, t));
        s.history.push_back(*d);
        reply({*d});
    } else if (type == "2606") {
        SVenueDocument* d = Find(s.lists["applies"], id);
        if (!d) return missing(), true;
        // Only "1" gives state 1; any other value of 1263, or none, gives 2. Requests 2636 and
        // 2654 decide in the same way.
        d->Set(1144, op == "1" ? "1" : "2");
        s.history.push_back(*d);
        reply({*d});
    } else if (type == "2614" || type == "2620") {
        SVenueDocument* d = Find(s.lists["bins"], id);
        if (!d) return missing(), true;
        const bool out2 = type == "2614";
        const int frozen = out2 ? 8160 : 8161;
        // Adds to the amount already there: RK001 starts with 10 in 8160, so a 2614 for 2.5 leaves
        // "12.500". A 2620 adds to 8161 instead, and the bin's other amounts stay as they are.
        d->Set(frozen, Weight(atof(d->Get(frozen).c_str()) + weight));
        reply({*d});
        // The reply with the changed bin is already queued, so the new document follows it as a
        // message of its own type. It takes its group, code and warehouse from the bin.
        if (out2)
            push("2702", Make(kOutBinTags, {{1156, next("CK")}, {1148, id}, {1115, d->Get(1115)}, {1258, d->Get(55)},
                                            {1244, account}, {1114, d->Get(1114)}, {1108, "0"}, {1152, Weight(weight)},
                                            {1123, Field(in, 1123)}, {8108, Field(in, 8108)}, {8107, Field(in, 8107)}}));
        else
            push("2704", Make(kReceiptTags, {{1160, next("CD")}, {1161, "1"}, {1148, id}, {1115, d->Get(1115)},
                                             {1258, d->Get(55)}, {1244, account}, {1114, d->Get(1114)},
                                             {1153, Weight(weight)}, {1163, "0"}}));
    } else if (type == "2628") {
        SVenueDocument* d = Find(s.lists["receipts"], id);
        if (!d) return missing(), true;
        // On CD001, which starts with 0 in 8162, a weight of 0.1 leaves "0.100". The order sent
        // after the reply names this receipt in 1160 and carries the same weight in 1141.
        d->Set(8162, Weight(atof(d->Get(8162).c_str()) + weight));
        reply({*d});
        push("2708", Make(kOrderTags, {{1200, next("ZR")}, {1160, id}, {1148, d->Get(1148)}, {1244, account},
                                       {1115, d->Get(1115)}, {1114, d->Get(1114)}, {1258, d->Get(1258)},
                                       {1144, "0"}, {1141, Weight(weight)}}));
    } else if (type == "2632" || type == "2638") {
        std::vector<SVenueDocument>& picks = s.lists["picks"];
        // Matched on 1259, which is not the first tag, so Find cannot be used. If several picks
        // share the number, the last one is taken. When none has it, 2632 makes a new pick and
        // 2638 is refused.
        SVenueDocument* d = nullptr;
        for (SVenueDocument& p : picks)
            if (p.Get(1259) == Field(in, 1259)) d = &p;
        if (!d) {
            if (type == "2638") return missing(), true;
            picks.push_back(Make(kPickTags, {{1266, next("TY")}, {1244, account}, {1258, codes_[0]}, {1115, "G1"},
                                             {1114, "W01"}, {1171, "0"}, {1249, prices_.count(codes_[0]) ? prices_.at(codes_[0]) : ""}}));
            d = &picks.back();
        }
        // Includes 1259 itself: on a new pick this sets the number by which later requests find
        // it. As with applications, a tag the request omits is emptied.
        for (int t : {1259, 1168, 1172, 1173, 1123, 8108, 8107, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 9309, 9305,
                      1131})
            d->Set(t, Field(in, t));
        reply({*d});
    } else if (type == "2636") {
        SVenueDocument* d = Find(s.lists["picks"], id);
        if (!d) return missing(), true;
        d->Set(1171, op == "1" ? "1" : "2");
        reply({*d});
    } else if (type == "2654") {
        SVenueDocument* d = Find(s.lists["orders"], id);
        if (!d) return missing(), true;
        d->Set(1144, op == "1" ? "1" : "2");
        reply({*d});
    } else if (type == "2664") {
        // Rows come in the order they were recorded, oldest first. An unknown number gives a reply
        // with a count of 0, not a refusal.
        std::vector<SVenueDocument> rows;
        for (const SVenueDocument& h : s.history)
            if (h.Get(1142) == Field(in, 1142)) rows.push_back(h);
        reply(rows);
    }
    return true;
}

}  // namespace venue
