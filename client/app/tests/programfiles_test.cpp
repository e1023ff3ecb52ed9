// The language file the build puts into the program folder: every text a window of the main
// program takes from it is there (a missing one leaves the window's caption, labels or buttons
// blank).
#include <gtest/gtest.h>

#include "languagetable.h"

namespace {

TEST(ProgramLanguageFile, ThePasswordFormHasEveryText) {
    CLanguageTable texts;
    ASSERT_NE(texts.LoadFile(YAV_PROGRAM_FILES "language.dat"), 0);
    const CLanguageTable::SDialogPlan plan = texts.PlanDialogTexts(152);
    ASSERT_TRUE(plan.hasCaption);
    EXPECT_FALSE(plan.caption.IsEmpty());
    ASSERT_EQ(plan.controls.size(), 6u);
    for (const CLanguageTable::SDialogText& c : plan.controls) EXPECT_FALSE(c.text.IsEmpty()) << "control " << c.controlId;
    // The three password kinds of its type list.
    for (int id : {10017, 10019, 10037}) EXPECT_FALSE(texts.GetText(id).IsEmpty()) << id;
}

}  // namespace
