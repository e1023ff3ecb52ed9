/*
 * Keeps the lists of each kind in memory and moves them to and from three files per kind. Reads
 * pass through ReadFile, which records in the guard whether a later save may replace that file;
 * writes pass through SaveFile, which obeys it. LoadKind takes groups, then formulas, then sets,
 * and links last, because formulas hold bare pointers to the set records. The folder has to be set
 * first: while it is empty, paths are relative to the current directory.
 */
#include "formula_store.h"

#include <cstring>

#include "formula_image.h"
#include "store_file_io.h"
#include "yav_fs.h"

namespace {

// Kind and group keep their zero defaults, so these records suit kind 0 and carry no hash of a
// group name.
std::unique_ptr<SFormulaRec> BuiltIn(const char* name, const char* chineseName, const char* paramDecl, const char* text) {
    auto f = std::make_unique<SFormulaRec>();
    SetFormulaField(f->name, name);
    SetFormulaField(f->chineseName, chineseName);
    SetFormulaField(f->gridLines, "0.0");
    SetFormulaField(f->paramDecl, paramDecl);
    f->textA = text;
    return f;
}

}  // namespace

FormulaList DefaultIndicatorFormulas() {
    FormulaList list;
    list.push_back(BuiltIn("TestZB", "测试指标", "", "T:12;"));
    list.push_back(BuiltIn("ZB2Param", "测试指标参数",
                           "N:^P(1,100,80,2,10);/*依次定义参数最小,最大,缺省值,步长等*/\r\nM:^P(1,100,80,2,10);",
                           "T:N;\r\nS:M;"));
    return list;
}

FormulaGroupList DefaultIndicatorGroups() {
    FormulaGroupList groups;
    for (const char* name : {"大势型", "超买超卖型", "趋势型", "能量型", "成交量型", "均线型", "其他"}) {
        groups.emplace_back();
        SetFormulaField(groups.back().name, name);
    }
    return groups;
}

CFormulaStore& TheFormulaStore() {
    static CFormulaStore store;
    return store;
}

void CFormulaStore::SetProgramFolder(const std::string& programFolder) {
    std::string f = programFolder;
    if (!f.empty() && f.back() != yavos::kPathSeparator) f += yavos::kPathSeparator;
    SetFolder(f + "formula");
}

void CFormulaStore::SetFolder(const std::string& formulaFolder) {
    folder_ = formulaFolder;
    if (!folder_.empty() && folder_.back() != yavos::kPathSeparator) folder_ += yavos::kPathSeparator;
}

std::string CFormulaStore::PathOf(int kind, File file) const {
    static const char* const kExtensions[kFileCount] = {".dat", ".grp", ".set"};
    return folder_ + FormulaKindStem(kind) + kExtensions[file];
}

void CFormulaStore::MakeFolder() const {
    // Drops the trailing separator and skips a bare root such as "/". Nothing is reported here; a
    // missing folder shows up when a file is written.
    if (folder_.size() > 1) yavos::MakeDirectory(folder_.substr(0, folder_.size() - 1).c_str());
}

bool CFormulaStore::Fail(const std::string& message) {
    lastError_ = message;
    return false;
}

SFormulaRec* CFormulaStore::FindFormula(int kind, const char* name) {
    for (auto& f : Formulas(kind)) {
        if (f->name[0] == 0) break;
        if (FormulaNameEquals(f->name, name)) return f.get();
    }
    return nullptr;
}

int CFormulaStore::ReadFile(int kind, File file, std::vector<uint8_t>& bytes) {
    const std::string path = PathOf(kind, file);
    std::string why;
    StoreRead result = ReadStoreFile(path, fileLimit_, bytes, why);
    // Each read decides the guard afresh, so a successful retry lifts an earlier protection. kind
    // must already be clamped, as it indexes kinds_ directly.
    kinds_[kind].guard[file] = result == StoreRead::kFailed ? kProtected : kWritable;
    if (result == StoreRead::kFailed) Fail("公式库文件" + path + "无法读取(" + why + ")，未载入");
    return int(result);
}

bool CFormulaStore::LoadGroups(int kind) {
    kind = ClampFormulaKind(kind);
    MakeFolder();
    std::vector<uint8_t> bytes;
    switch (StoreRead(ReadFile(kind, kGrp, bytes))) {
    case StoreRead::kOk:
        kinds_[kind].groups = DecodeGroups(bytes.data(), bytes.size());
        return true;
    case StoreRead::kMissing:
        // Reset first: loading the defaults again must not repeat them.
        kinds_[kind].groups = kind == 0 ? DefaultIndicatorGroups() : FormulaGroupList();
        return true;
    case StoreRead::kFailed:
        break;
    }
    return false;
}

bool CFormulaStore::LoadParamSets(int kind) {
    kind = ClampFormulaKind(kind);
    std::vector<uint8_t> bytes;
    switch (StoreRead(ReadFile(kind, kSet, bytes))) {
    case StoreRead::kOk:
        // This frees the old set records, so formulas linked to them must go through LinkParamSets
        // again before paramSet is used. The same holds for DefaultParamSets.
        kinds_[kind].sets = DecodeParamSets(bytes.data(), bytes.size());
        return true;
    case StoreRead::kMissing:
        return true;
    case StoreRead::kFailed:
        break;
    }
    return false;
}

void CFormulaStore::DefaultParamSets(int kind) {
    kind = ClampFormulaKind(kind);
    FormulaParamSetList sets;
    for (const auto& f : kinds_[kind].formulas) sets.push_back(MakeInvalidParamSet(kind, f->name));
    kinds_[kind].sets = std::move(sets);
}

// Gives each formula the first set with its name, or a new invalid one. Formulas with equal names
// share a set, since the second finds what was added for the first. Growing k.sets moves only the
// owning pointers, so links made earlier hold.
void CFormulaStore::LinkParamSets(int kind) {
    Kind& k = kinds_[kind];
    for (auto& f : k.formulas) {
        f->paramSet = nullptr;
        for (auto& s : k.sets) {
            if (FormulaNameEquals(s->name, f->name)) {
                f->paramSet = s.get();
                break;
            }
        }
        if (!f->paramSet) {
            // Linked at once, so the new record is used before the next load as well.
            k.sets.push_back(MakeInvalidParamSet(kind, f->name));
            f->paramSet = k.sets.back().get();
        }
    }
}

bool CFormulaStore::LoadKind(int kind) {
    kind = ClampFormulaKind(kind);
    Kind& k = kinds_[kind];
    bool ok = LoadGroups(kind);
    // Until the list loads, the sets are not read, so their file must survive a save.
    if (k.guard[kSet] == kWritable) k.guard[kSet] = kUntouched;
    std::vector<uint8_t> bytes;
    switch (StoreRead(ReadFile(kind, kDat, bytes))) {
    case StoreRead::kMissing:
        // The sets are neither read nor linked on this path, so the built-in formulas have a null
        // paramSet.
        k.formulas = kind == 0 ? DefaultIndicatorFormulas() : FormulaList();
        return ok;
    case StoreRead::kFailed:
        return false;
    case StoreRead::kOk:
        break;
    }
    FormulaList formulas;
    std::string why;
    if (!DecodeFormulaImage(bytes, kind, formulas, why)) {
        const std::string path = PathOf(kind, kDat);
        std::string aside = SetStoreFileAside(path);
        // ReadFile marked the file writable because its bytes could be read, so damage has to be
        // recorded here. Once it is moved aside, nothing is left at the path to lose.
        k.guard[kDat] = aside.empty() ? kProtected : kWritable;
        return Fail("公式文件" + path + "已损坏(" + why + ")，未载入；" +
                    (aside.empty() ? std::string("原文件保留不动") : "原文件已另存为" + aside));
    }
    k.formulas = std::move(formulas);
    // After a failure the earlier sets remain, and they are linked to the new formulas below.
    if (!LoadParamSets(kind)) ok = false;
    if (k.sets.empty()) DefaultParamSets(kind);
    LinkParamSets(kind);
    return ok;
}

bool CFormulaStore::SaveFile(int kind, File file, const std::vector<uint8_t>& bytes) {
    const std::string path = PathOf(kind, file);
    if (kinds_[kind].guard[file] == kProtected) return Fail("公式库文件" + path + "未能读取，为免丢失其内容不予覆盖");
    // An empty list may only mean that the sets were not read, so the file stays and this counts
    // as success.
    if (kinds_[kind].guard[file] == kUntouched && bytes.empty()) return true;
    std::string why;
    // All three parts of a kind use the same temporary name, so they must be saved one after
    // another.
    if (!WriteStoreFile(path, folder_ + FormulaKindStem(kind) + ".tmp", bytes, why)) return Fail(why);
    return true;
}

bool CFormulaStore::SaveGroups(int kind) {
    kind = ClampFormulaKind(kind);
    // An empty list is written too: otherwise deleting every group would bring the old ones back.
    return SaveFile(kind, kGrp, EncodeGroups(kinds_[kind].groups));
}

bool CFormulaStore::SaveParamSets(int kind) {
    kind = ClampFormulaKind(kind);
    return SaveFile(kind, kSet, EncodeParamSets(kinds_[kind].sets));
}

bool CFormulaStore::SaveKind(int kind) {
    kind = ClampFormulaKind(kind);
    MakeFolder();
    // Every part is tried; the first failure is the one reported.
    std::string firstError;
    // Later parts may overwrite lastError_, so the first message is copied. An empty firstError
    // stands for success, so each failure needs a non-empty message.
    auto note = [&](bool partOk) {
        if (!partOk && firstError.empty()) firstError = lastError_;
    };
    note(SaveGroups(kind));
    std::vector<uint8_t> image;
    std::string why;
    if (EncodeFormulaImage(kinds_[kind].formulas, image, why))
        note(SaveFile(kind, kDat, image));
    else
        note(Fail(why));
    note(SaveParamSets(kind));
    if (firstError.empty()) return true;
    lastError_ = firstError;
    return false;
}
