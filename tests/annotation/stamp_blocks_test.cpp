// Image stamps own their blocks: copies and assignments duplicate them, destruction releases them.
#include "platform/kernel/memory/globalmem.h"
#include "tests/annotation/annot_test_util.h"

#include <gtest/gtest.h>

namespace {

// Stores new handles over whatever the stamp holds without releasing it, so call this only on a
// stamp whose handles are null. The mask step is compiled out for a type with no m_hMask.
template <class Stamp> void GiveBlocks(Stamp& stamp) {
    stamp.m_hDib = annottest::MakePatternDib(1, 5, 3);
    if constexpr (requires { stamp.m_hMask; })
        stamp.m_hMask = annottest::MakeDib(5, 5, 3, 0xFFFFFF);
}

template <class Stamp> class StampBlocks : public ::testing::Test {};
using StampTypes = ::testing::Types<CUAOBmpStamp, CUAOBmpStampWithMask>;
TYPED_TEST_SUITE(StampBlocks, StampTypes);

TYPED_TEST(StampBlocks, CopyOutlivesItsSource) {
    // Counted outside the inner scope, so the closing comparison runs after every stamp in it has
    // been destroyed.
    const size_t before = kernel::LiveGlobalBlocks();
    {
        auto* source = new TypeParam;
        GiveBlocks(*source);
        source->m_strName = L"Paid";
        const std::string image = annottest::BlockBytes(source->m_hDib);
        TypeParam copy(*source);
        TypeParam assigned;
        assigned = *source;
        // Deleting the source before the checks means a copy that merely shared its handle would
        // now be left with a released block.
        delete source;
        for (TypeParam* stamp : {&copy, &assigned}) {
            EXPECT_EQ(annottest::BlockBytes(stamp->m_hDib), image);
            EXPECT_EQ(stamp->m_strName, L"Paid");
            if constexpr (requires { stamp->m_hMask; }) {
                EXPECT_NE(stamp->m_hMask, nullptr);
            }
        }
        // The two duplicates must not share a block with each other either, or destroying both
        // would release it twice.
        EXPECT_NE(copy.m_hDib, assigned.m_hDib);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

TYPED_TEST(StampBlocks, AssignmentReplacesAndReleasesOldBlocks) {
    const size_t before = kernel::LiveGlobalBlocks();
    {
        TypeParam target, empty;
        GiveBlocks(target);
        target = empty;
        EXPECT_EQ(target.m_hDib, nullptr);
        if constexpr (requires { target.m_hMask; }) {
            EXPECT_EQ(target.m_hMask, nullptr);
        }
        GiveBlocks(target);
        TypeParam& alias = target;
        // Self-assignment: an operator that released its own blocks before duplicating the
        // right-hand side would have nothing left to copy.
        target = alias;
        EXPECT_NE(target.m_hDib, nullptr);
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

TEST(StampBlocks, CopiesKeepTheImageStampKinds) {
    CUAOBmpStamp plain;
    CUAOBmpStampWithMask masked;
    EXPECT_EQ(CUAOBmpStamp(plain).m_nType, 7);
    EXPECT_EQ(CUAOBmpStampWithMask(masked).m_nType, 10);
}

} // namespace
