// The formula store: for each of the five kinds a list of formulas, of groups and of
// per-period parameter sets, loaded from and saved to the kind's ".dat", ".grp" and ".set"
// files in the formula folder. Failures are results plus LastError(), never exceptions;
// a file that cannot be read is never overwritten with less than it held.
#pragma once
#include <string>

#include "formula_records.h"
#include "store_file_io.h"

class CFormulaStore {
public:
    CFormulaStore() = default;
    explicit CFormulaStore(const std::string& formulaFolder) { SetFolder(formulaFolder); }
    CFormulaStore(const CFormulaStore&) = delete;
    CFormulaStore& operator=(const CFormulaStore&) = delete;

    // The folder "formula" inside the given program folder.
    void SetProgramFolder(const std::string& programFolder);
    // The formula folder itself; a missing trailing separator is added.
    void SetFolder(const std::string& formulaFolder);
    // The formula folder, ending with the path separator.
    const std::string& FormulaFolder() const { return folder_; }

    // The lists of a kind (kinds outside 0..4 are taken as the nearest one).
    FormulaList& Formulas(int kind) { return kinds_[ClampFormulaKind(kind)].formulas; }
    FormulaGroupList& Groups(int kind) { return kinds_[ClampFormulaKind(kind)].groups; }
    FormulaParamSetList& ParamSets(int kind) { return kinds_[ClampFormulaKind(kind)].sets; }

    // The first formula of the kind named so, ignoring letter case; the search ends at a
    // formula with an empty name. Null when none.
    SFormulaRec* FindFormula(int kind, const char* name);

    // Loads groups, formulas and parameter sets of one kind; missing files give the
    // defaults. False with LastError() when a file is damaged or unreadable: what the file
    // would have replaced stays as it was. A damaged ".dat" is moved aside (to ".dat.bad");
    // a file that could not be read (or moved aside) is not overwritten by later saves
    // until a load reads it, and neither is the ".set" file while the list is not loaded.
    bool LoadKind(int kind);
    // Saves groups, formulas and parameter sets of one kind, each through a temporary file
    // that replaces the old one in one step. False with LastError() when any part failed;
    // the files of failed parts keep their previous content.
    bool SaveKind(int kind);

    // The parts of the two above.
    bool LoadGroups(int kind);
    bool SaveGroups(int kind);
    bool LoadParamSets(int kind);
    void DefaultParamSets(int kind);
    bool SaveParamSets(int kind);

    const std::string& LastError() const { return lastError_; }

    // Files longer than this are refused as not ours (default kDefaultStoreFileLimit).
    void SetFileSizeLimit(size_t bytes) { fileLimit_ = bytes; }

private:
    enum File { kDat, kGrp, kSet, kFileCount };
    // Whether saving may replace a file: only what the store has taken in (or found missing).
    enum Guard {
        kWritable,
        kUntouched,   // not read (the sets while the list did not load): an empty list leaves it alone
        kProtected,   // could not be read: left as it is, and saving reports it
    };

    struct Kind {
        FormulaList formulas;
        FormulaGroupList groups;
        FormulaParamSetList sets;
        Guard guard[kFileCount] = {};
    };

    std::string PathOf(int kind, File file) const;
    bool Fail(const std::string& message);
    void MakeFolder() const;
    // A StoreRead; on kFailed LastError() is set and the file is protected.
    int ReadFile(int kind, File file, std::vector<uint8_t>& bytes);
    bool SaveFile(int kind, File file, const std::vector<uint8_t>& bytes);
    void LinkParamSets(int kind);

    std::string folder_;
    size_t fileLimit_ = kDefaultStoreFileLimit;
    Kind kinds_[kFormulaKinds];
    std::string lastError_;
};

// The process-wide store of the formula library.
CFormulaStore& TheFormulaStore();

// The two built-in indicator formulas and the seven default indicator groups, which a
// store without files starts with.
FormulaList DefaultIndicatorFormulas();
FormulaGroupList DefaultIndicatorGroups();
