// The formula store: for each of the five kinds a list of formulas, of groups and of
// per-period parameter sets, loaded from and saved to the kind's ".dat", ".grp" and ".set"
// files in the formula folder. Failures are results plus LastError(), never exceptions;
// a file that cannot be read is never overwritten with less than it held.
#pragma once
#include <string>

#include "formula_records.h"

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
    // defaults. False with LastError() when a file is damaged or unreadable: the kind's
    // formulas and sets then stay as they were, and the damaged ".dat" is moved aside (to
    // ".dat.bad") so that no later save can overwrite it.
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

private:
    struct Kind {
        FormulaList formulas;
        FormulaGroupList groups;
        FormulaParamSetList sets;
        bool datUnreadable = false;  // a ".dat" we could neither read nor move aside: never overwrite it
    };

    std::string PathOf(int kind, const char* extension) const;
    bool Fail(const std::string& message);
    void MakeFolder() const;
    bool SaveRecords(int kind, const char* extension, const std::vector<uint8_t>& bytes);
    void LinkParamSets(int kind);

    std::string folder_;
    Kind kinds_[kFormulaKinds];
    std::string lastError_;
};

// The process-wide store of the formula library.
CFormulaStore& TheFormulaStore();

// The two built-in indicator formulas and the seven default indicator groups, which a
// store without files starts with.
FormulaList DefaultIndicatorFormulas();
FormulaGroupList DefaultIndicatorGroups();
