// The document keeps its own copy of the active stamp.
#include "annotation/uaodoc.h"
#include "tests/annotation/annot_test_util.h"

#include <gtest/gtest.h>

namespace {

// Checks that SetActiveUAO copies a stamp into the document's member for that class and points
// m_pActiveUAO at it, so later changes to the caller's object do not reach the document.
TEST(UAODoc, ActiveStampIsTheDocumentsOwnCopy) {
    CUAODoc doc;
    CUAOTextStamp text;
    text.m_strRawText = L"before";
    doc.SetActiveUAO(&text);
    text.m_strRawText = L"after";
    ASSERT_EQ(doc.m_pActiveUAO, &doc.m_uaoTextStamp);
    EXPECT_EQ(doc.m_uaoTextStamp.m_strRawText, L"before");

    CUAOBmpStampWithMask image;
    image.m_hDib = annottest::MakeDib(1, 2, 2, 0);
    doc.SetActiveUAO(&image);
    EXPECT_EQ(doc.m_pActiveUAO, &doc.m_uaoStampWithMask);
    EXPECT_NE(doc.m_uaoStampWithMask.m_hDib, image.m_hDib);

    CUAOBmpStamp plain;
    doc.SetActiveUAO(&plain);
    EXPECT_EQ(doc.m_pActiveUAO, &doc.m_uaoBmpStamp);
    EXPECT_EQ(doc.m_pActiveUAO->m_nType, 7);

    CUAOLine line;
    doc.SetActiveUAO(&line);
    // A line is not a stamp, so the previous active stamp stays.
    EXPECT_EQ(doc.m_pActiveUAO, &doc.m_uaoBmpStamp);
}

} // namespace
