// The level-meter window's class record, dynamic creation and class identifier.
#include "controls/levelmeter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// The record names the class and gives its size, its schema value 0xFFFF, its own creation
// function and CWnd as its base.
TEST(Levelmeter, RunTimeClassRecord) {
    const CRuntimeClass* record = RUNTIME_CLASS(CLevelmeter);
    EXPECT_STREQ(record->m_lpszClassName, "CLevelmeter");
    EXPECT_EQ(record->m_nObjectSize, static_cast<int>(sizeof(CLevelmeter)));
    EXPECT_EQ(record->m_wSchema, 0xFFFFU);
    EXPECT_EQ(record->m_pfnCreateObject, &CLevelmeter::CreateObject);
    EXPECT_EQ(record->m_pBaseClass, RUNTIME_CLASS(CWnd));
    EXPECT_TRUE(record->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    // Derivation holds one way only: CWnd does not derive from CLevelmeter.
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(record));
}

TEST(Levelmeter, DynamicCreationMakesAnObjectWithoutWindow) {
    // CreateObject returns a new object that the unique_ptr owns; it has no window until Create.
    const std::unique_ptr<CObject> object(RUNTIME_CLASS(CLevelmeter)->CreateObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CLevelmeter));
    auto* meter = dynamic_cast<CLevelmeter*>(object.get());
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetSafeHwnd(), nullptr);
    // A class without a creation function creates nothing.
    EXPECT_EQ(RUNTIME_CLASS(CWnd)->CreateObject(), nullptr);
}

TEST(Levelmeter, ClassIdentifierInItsRecordLayout) {
    // The fields are checked one by one in the record's layout, and the trailing bytes are
    // compared as stored.
    const CLSID& clsid = CLevelmeter::GetControlClsid();
    EXPECT_EQ(clsid.Data1, 0xFA5BA83EU);
    EXPECT_EQ(clsid.Data2, 0x6A0C);
    EXPECT_EQ(clsid.Data3, 0x4F15);
    const BYTE data4[8] = {0xA9, 0x5C, 0x43, 0xA8, 0x4E, 0xF3, 0xF4, 0x7C};
    EXPECT_EQ(std::memcmp(clsid.Data4, data4, sizeof data4), 0);
    // Each call returns the same object, not a copy.
    EXPECT_EQ(&CLevelmeter::GetControlClsid(), &clsid);
}

TEST(Levelmeter, CreateWantsAParent) {
    CLevelmeter meter;
    // A null parent makes Create fail, and no window is left behind.
    EXPECT_FALSE(meter.Create(nullptr, "Level", 0, RECT{0, 0, 100, 10}, nullptr, 1));
    EXPECT_EQ(meter.GetSafeHwnd(), nullptr);
}

} // namespace
