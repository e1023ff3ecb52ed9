/*
 * Declares a two-level class tree under CObject and checks ancestry queries and object creation
 * through the runtime class records.
 */
#include <gtest/gtest.h>

#include <memory>

#include "afxbase.h"

namespace {

class CShape : public CObject {
    // DYNAMIC records ancestry only; DYNCREATE adds a factory, which needs a default constructor.
    DECLARE_DYNAMIC(CShape)
};
class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)

public:
    int radius = 3;
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)

TEST(CObjectTest, RuntimeClassesKnowTheirAncestryAndCreateByClass) {
    // The caller owns the created object, so the unique_ptr deletes it through CObject.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->radius, 3);

    CShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);  // not creatable by class
}

}  // namespace
