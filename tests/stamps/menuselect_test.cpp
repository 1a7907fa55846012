// The stamp selection menu: items in file order from the base, the count, and damaged files.
#include "stamps/createstampfile.h"
#include "stamps/getstamp.h"
#include "stamps/menuselectstamp.h"
#include "tests/stamps/stamps_fixture.h"
#include "tests/support/fifo_feeder.h"

#include "platform/user/menus.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace stampstest;

// The defaulted comparison takes in both the id and the text, so comparing two vectors of items
// also checks their order and number.
struct Item {
    UINT id;
    std::wstring text;
    bool operator==(const Item&) const = default;
};

// Goes by position and not by id, because ids can repeat: two loads into one menu give two items
// with the same id.
std::vector<Item> Items(CMenu& menu) {
    std::vector<Item> items;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        items.push_back({menu.GetMenuItemID(static_cast<int>(i)), text.Str()});
    }
    return items;
}

class MenuSelect : public StampFolder {
protected:
    // One record of each type code the tests use, in the order 1, 2, 0, so a position can't be
    // mistaken for a type code. The record names differ from the texts given to the stamps, as
    // "&Paid" does from "i", so a matching menu text can only have come from the record's name.
    std::string ThreeStamps() {
        CUAOTextStamp t = TextStamp(L"t");
        CUAOBmpStampWithMask image = ImageStamp(L"i");
        CUAOBmpStamp plain = PlainImageStamp();
        return Header(3) + Record(1, L"Received", t) + Record(2, L"&Paid", image) + Record(0, L"Copy", plain);
    }
};

TEST_F(MenuSelect, ItemsFollowTheFileFromTheBase) {
    WriteStampFile(ThreeStamps());
    CMenuSelectStamp menu;
    // The base already holds this value before CreateMenu is called, and CreateMenu is then given
    // the same number.
    EXPECT_EQ(menu.m_nIDBase, 24500u);
    EXPECT_FALSE(menu.HasCostomStamp());
    ASSERT_TRUE(menu.CreateMenu(24500));
    ASSERT_TRUE(menu.Load());
    EXPECT_TRUE(menu.HasCostomStamp());
    EXPECT_EQ(menu.m_nCount, 3u);
    // The name goes to the menu unchanged, so "&P" is the item's mnemonic.
    std::vector<Item> expected = {{24500, L"Received"}, {24501, L"&Paid"}, {24502, L"Copy"}};
    EXPECT_EQ(Items(menu), expected);
    // Load leaves the path it read in m_strStampFile, and it must be the path the fixture wrote
    // to.
    EXPECT_EQ(menu.m_strStampFile, CString(StampFile().c_str()));
}

// Load neither clears the menu nor goes on numbering: the second call adds the same three items
// with the same ids.
TEST_F(MenuSelect, EachLoadAppendsAgain) {
    WriteStampFile(ThreeStamps());
    CMenuSelectStamp menu;
    ASSERT_TRUE(menu.CreateMenu(100));
    ASSERT_TRUE(menu.Load());
    ASSERT_TRUE(menu.Load());
    EXPECT_EQ(menu.GetMenuItemCount(), 6u);
    // Positions 0 to 2 have the ids 100 to 102 from the first load, so position 3 is the first
    // item of the second load and starts at 100 again.
    EXPECT_EQ(menu.GetMenuItemID(3), 100u);
}

// A missing file makes Load fail, while a file of no bytes loads with success and simply gives no
// items.
TEST_F(MenuSelect, EmptyOrMissingFiles) {
    CMenuSelectStamp missing;
    ASSERT_TRUE(missing.CreateMenu(24500));
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetMenuItemCount(), 0u);

    WriteStampFile("");
    CMenuSelectStamp empty;
    ASSERT_TRUE(empty.CreateMenu(24500));
    EXPECT_TRUE(empty.Load());
    EXPECT_EQ(empty.GetMenuItemCount(), 0u);
    EXPECT_FALSE(empty.HasCostomStamp());
}

// Load reports failure for each of these files, yet the items appended before the damage stay in
// the menu.
TEST_F(MenuSelect, DamagedFilesKeepWhatWasReadBeforeTheDamage) {
    const std::string good = ThreeStamps();
    CUAOTextStamp t = TextStamp(L"t");
    struct Case {
        const char* what;
        std::string bytes;
        size_t items;
        // What m_nCount holds afterwards: the header's number once that has been read, even if
        // fewer records follow, otherwise 0. A header of 5 with one record gives one item and a
        // count of 5.
        UINT count;
    } cases[] = {
        {"signature differs in case", Header(1, L"Quillolc!LeafCabinet stamp file\n") + Record(1, L"a", t), 0,
         0},
        {"signature without line feed", Header(1, L"Quillolc!LeafCabinet Stamp file") + Record(1, L"a", t), 0,
         0},
        {"cut in the version", Header(3).substr(0, 70), 0, 0},
        {"cut in the first visible index", Header(3).substr(0, 75), 0, 3},
        {"cut in the last record", good.substr(0, good.size() - 2), 3, 3},
        {"header promises more", Header(5) + Record(1, L"a", t), 1, 5},
        {"four billion records", Header(0xFFFFFFF0u) + Record(1, L"a", t), 1, 0xFFFFFFF0u},
        {"unknown type code", Header(2) + Record(1, L"a", t) + Record(9, L"odd", t), 1, 2},
    };
    // Taken before the first load, so a block that a failed load leaves behind shows up in the
    // comparison after the loop.
    const size_t before = kernel::LiveGlobalBlocks();
    for (const Case& c : cases) {
        WriteStampFile(c.bytes);
        // A new menu for each case, since loads append and items of an earlier case would
        // otherwise be counted again.
        CMenuSelectStamp menu;
        ASSERT_TRUE(menu.CreateMenu(24500));
        EXPECT_FALSE(menu.Load()) << c.what;
        EXPECT_EQ(menu.GetMenuItemCount(), c.items) << c.what;
        EXPECT_EQ(menu.m_nCount, c.count) << c.what;
    }
    EXPECT_EQ(kernel::LiveGlobalBlocks(), before);
}

// The menu and the retrieval read the stamp file as the dialog does, so they refuse what is no file at
// once too; a fed FIFO would otherwise give them its three stamps.
TEST_F(MenuSelect, WhatIsNoFileIsRefusedAtOnceByMenuAndRetrieval) {
    // WriteStampFile isn't used here, so the folder has to be made first. FifoFeeder ignores a
    // failing mkfifo, and without the folder the pipe case would pass merely because the file is
    // missing.
    std::filesystem::create_directories(std::filesystem::path(StampFile()).parent_path());
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a named pipe" : "a folder");
        // Declared outside the branch so that the feeder goes on serving the pipe through both
        // loads below.
        std::unique_ptr<FifoFeeder> feeder;
        if (fifo)
            feeder = std::make_unique<FifoFeeder>(StampFile(), ThreeStamps());
        else
            std::filesystem::create_directory(StampFile());
        CMenuSelectStamp menu;
        ASSERT_TRUE(menu.CreateMenu(24500));
        EXPECT_FALSE(menu.Load());
        EXPECT_EQ(menu.GetMenuItemCount(), 0u);
        CGetStamp get(0);
        EXPECT_FALSE(get.Load());
        // Joins the feeder's thread before the path is removed, so it no longer opens the path
        // when the next round puts a folder there. In the folder round the pointer is null and
        // this does nothing.
        feeder.reset();
        std::filesystem::remove_all(StampFile());
    }
}

// Only the stamps dialog reads past the header's count; the menu and the retrieval go by it.
TEST_F(MenuSelect, MenuAndRetrievalGoByTheHeadersCount) {
    CUAOTextStamp t = TextStamp(L"t");
    WriteStampFile(Header(1) + Record(1, L"one", t) + Record(1, L"two", t));
    CMenuSelectStamp menu;
    ASSERT_TRUE(menu.CreateMenu(24500));
    // The second record is left unread, and bytes after the last counted record are no error.
    EXPECT_TRUE(menu.Load());
    EXPECT_EQ(Items(menu), (std::vector<Item>{{24500, L"one"}}));
    EXPECT_TRUE(CGetStamp(0).Load());
    // Position 1 does exist in the file, but with a count of 1 only position 0 can be found.
    EXPECT_FALSE(CGetStamp(1).Load());
}

TEST_F(MenuSelect, NamesInEitherFormAndOfAnyLength) {
    CUAOTextStamp t = TextStamp(L"t");
    // The byte E9 has to come out of the conversion as U+00E9, which the first item's text is
    // checked for below.
    const std::string oneByte = OneByteNameRecord(1, "caf\xe9", t);
    // A length byte below 255 can't hold 600, so this name needs the archive's longer length form.
    const std::wstring longName(600, L'n');
    WriteStampFile(Header(2) + oneByte + Record(1, longName, t));
    CMenuSelectStamp menu;
    ASSERT_TRUE(menu.CreateMenu(1));
    ASSERT_TRUE(menu.Load());
    std::vector<Item> items = Items(menu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, L"caf\u00e9");
    // Base 1 plus position 1. The second record is found only if the one-byte name before it was
    // read to its exact end.
    EXPECT_EQ(items[1].id, 2u);
}

// Load doesn't create a menu itself: without CreateMenu it still reads the file and succeeds, but
// there is no handle to append to.
TEST_F(MenuSelect, WithoutAMenuOnlyTheCountIsKept) {
    WriteStampFile(ThreeStamps());
    CMenuSelectStamp menu;
    EXPECT_TRUE(menu.Load());
    EXPECT_EQ(menu.m_nCount, 3u);
    EXPECT_EQ(menu.GetSafeHmenu(), nullptr);
}

// The whole road: the installed set becomes the stamp file, the menu lists it, and the stamp of a
// chosen item loads.
TEST_F(MenuSelect, InstalledSetThroughMenuAndRetrieval) {
    ASSERT_TRUE(CreateStampFile());
    CMenuSelectStamp menu;
    ASSERT_TRUE(menu.CreateMenu(24500));
    ASSERT_TRUE(menu.Load());
    // Stops the test if the list is short, since the loop below would pass without checking
    // anything on an empty menu.
    ASSERT_GE(menu.GetMenuItemCount(), 8u);
    for (const Item& item : Items(menu)) {
        // An item's id less the base is the stamp's position, which is what CGetStamp takes: 24502
        // - 24500 = 2.
        CGetStamp get(static_cast<int>(item.id - menu.m_nIDBase));
        ASSERT_TRUE(get.Load());
        EXPECT_EQ(get.m_nStampType, STAMP_TYPE_BMPMASK);
        // The name is stored twice, in the record and in the stamp itself. The menu shows the
        // first and the retrieval gives the second, so both must agree.
        EXPECT_EQ(get.m_bmpStamp.m_strName.Str(), item.text);
    }
}

} // namespace
