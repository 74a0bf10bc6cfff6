// Fonts, the image cache, default attribute lists and default colours of a
// paint manager, alone and with a parent resource manager, and what a
// borrower of resources is left with when its lender goes first.
#include <gtest/gtest.h>

#include "PngFixture.h"
#include "PoisonedDelete.h"
#include "SkinSettings.h"
#include "TempFiles.h"
#include "TestControls.h"
#include "controls/LabelUI.h"
#include "core/PaintManagerUI.h"

using namespace SkinLib;
using namespace SkinLibTest;

namespace {

// Zero-initialised, so a handle GetObjectW cannot read leaves every field zero; the tests use it
// to read back the face name a font was actually created with.
LOGFONTW FontOf(HFONT hFont)
{
    LOGFONTW lf = {};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    return lf;
}

// Every image test reads from one resource folder of its own.
class ImageCacheTest : public SkinSettingsTest
{
protected:
    // Runs once for the whole suite, so every image test writes into and reads from the same
    // temporary folder.
    static void SetUpTestSuite()
    {
        s_folder = MakeTempFolder(L"skin_images");
    }
    // The resource path is set on CPaintManagerUI itself, not on one manager, so each test points
    // it back at this suite's folder before it runs.
    void SetUp() override { CPaintManagerUI::SetResourcePath(s_folder.c_str()); }
    // Writes a solid-colour PNG of the given size under the given name, replacing any earlier file
    // of that name; the reload test relies on this to change an image on disk.
    static bool WriteImage(const wchar_t* name, int width, int height, uint32_t argb)
    {
        return WriteBytes(s_folder + name, MakeSolidPng(width, height, argb));
    }
    static std::wstring s_folder;
};
std::wstring ImageCacheTest::s_folder;

// GetObjectType returns OBJ_BITMAP only while the handle still names a bitmap; once the bitmap is
// deleted it stops doing so, which is how the tests see that the cache freed it.
bool IsBitmapAlive(HBITMAP hBitmap)
{
    return ::GetObjectType(hBitmap) == OBJ_BITMAP;
}

// A 4x4 bitmap compatible with the screen, owned by the caller until it is handed to AddImage; the
// screen DC is only needed to create it, so it is released at once.
HBITMAP MakeBitmap()
{
    HDC hScreen = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, 4);
    ::ReleaseDC(NULL, hScreen);
    return hBitmap;
}

// Lenders and borrowers are poisoned as they go: a manager still pointing at one crashes.
struct PaintManagerLenders : ::testing::Test
{
    typedef CPoisonedOnDelete<CPaintManagerUI> CPoisonedManager;
    // Managers deleted during a test stay poisoned in the graveyard until the test is over, so any
    // manager still pointing at one fails inside that test.
    void TearDown() override { CPoisonedManager::FreeGraveyard(); }
};

} // namespace

TEST(PaintManagerFonts, IndicesShiftAndOutOfRangeFallsBackToDefault)
{
    CPaintManagerUI pm;
    HFONT hA = pm.AddFont(L"Arial", 12, false, false, false);
    HFONT hB = pm.AddFont(L"Arial", 14, true, false, false);
    HFONT hC = pm.AddFont(L"Tahoma", 12, false, true, true);
    ASSERT_TRUE(hA && hB && hC);
    // Only indices 0 to 2 are custom fonts here, so 5 and -1 both fall back to the default font,
    // and the default font itself has no index.
    EXPECT_EQ(pm.GetFont(5), pm.GetDefaultFontInfo()->hGdiFont);
    EXPECT_EQ(pm.GetFont(-1), pm.GetDefaultFontInfo()->hGdiFont);
    EXPECT_EQ(pm.GetFontIndex(pm.GetDefaultFontInfo()->hGdiFont), -1);

    // Inserting at 0 shifts every custom font up by one: hA goes from 0 to 1 and hC from 2 to 3.
    HFONT hFirst = pm.AddFontAt(0, L"Arial", 20, false, false, false);
    EXPECT_EQ(pm.GetFont(0), hFirst);
    EXPECT_EQ(pm.GetFontIndex(hA), 1);
    EXPECT_EQ(pm.GetFontIndex(hC), 3);
    // Index 6 lies past the end of the four fonts and -1 lies before the start; both are refused
    // and the count stays at 4.
    EXPECT_EQ(pm.AddFontAt(6, L"Arial", 9, false, false, false), nullptr);
    EXPECT_EQ(pm.AddFontAt(-1, L"Arial", 9, false, false, false), nullptr);
    EXPECT_EQ(pm.GetCustomFontCount(), 4);

    // Look-ups by description are exact and case-sensitive on the face.
    EXPECT_EQ(pm.GetFont(L"Arial", 14, true, false, false), hB);
    EXPECT_EQ(pm.GetFont(L"arial", 14, true, false, false), nullptr);
    EXPECT_EQ(pm.GetFont(L"Arial", 14, false, false, false), nullptr);
    EXPECT_EQ(pm.GetFontIndex(L"Tahoma", 12, false, true, true), 3);

    // After index 0 goes, three fonts remain at 0 to 2, so index 3 is out of range and hC moves
    // back from 3 to 2.
    EXPECT_TRUE(pm.RemoveFontAt(0));
    EXPECT_FALSE(pm.RemoveFontAt(3));
    EXPECT_EQ(pm.GetFontIndex(hC), 2);
    EXPECT_TRUE(pm.RemoveFont(hA));
    EXPECT_FALSE(pm.RemoveFont(hA));
    EXPECT_EQ(pm.GetFont(0), hB);

    // Face names longer than the LOGFONT field are cut, not overrun.
    std::wstring sLong(80, L'F');
    // LF_FACESIZE counts the terminator, so an 80-character face is cut to LF_FACESIZE - 1
    // characters.
    HFONT hLong = pm.AddFont(sLong.c_str(), 12, false, false, false);
    ASSERT_NE(hLong, nullptr);
    EXPECT_EQ(wcslen(FontOf(hLong).lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
}

TEST(PaintManagerFonts, MetricsAndDefaultFontWithoutAWindow)
{
    CPaintManagerUI pm;
    HFONT hFont = pm.AddFont(L"Arial", 30, false, false, false);
    tagTFontInfo* pInfo = pm.GetFontInfo(0);
    ASSERT_EQ(pInfo->hGdiFont, hFont);

    // Measured on first use, and like the same font measured on a screen DC.
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    EXPECT_GT(pInfo->tmMetrics.tmHeight, 0);
    EXPECT_EQ(pInfo->tmMetrics.tmHeight, tm.tmHeight);
    EXPECT_EQ(pm.GetFontInfo(hFont), pInfo);
    EXPECT_EQ(pm.GetFontInfo(static_cast<HFONT>(NULL)), pm.GetDefaultFontInfo());
    EXPECT_GT(pm.GetDefaultFontInfo()->tmMetrics.tmHeight, 0);

    // SetDefaultFont deletes the previous default handle, so GetObjectType on it returns 0
    // afterwards.
    HFONT hOldDefault = pm.GetDefaultFontInfo()->hGdiFont;
    pm.SetDefaultFont(L"Arial", 40, true, false, false);
    tagTFontInfo* pDefault = pm.GetDefaultFontInfo();
    EXPECT_NE(pDefault->hGdiFont, hOldDefault);
    EXPECT_EQ(::GetObjectType(hOldDefault), 0u);
    EXPECT_EQ(pDefault->nPixelSize, 40);
    EXPECT_TRUE(pDefault->bIsBold);
    EXPECT_GT(pDefault->tmMetrics.tmHeight, tm.tmHeight);
}

TEST(PaintManagerFonts, ParentChainSearches)
{
    CPaintManagerUI parent;
    CPaintManagerUI child;
    // From here the child searches the parent for anything it lacks itself.
    ASSERT_TRUE(child.UseParentResource(&parent));
    HFONT hParentFont = parent.AddFont(L"Arial", 16, false, false, false);

    EXPECT_EQ(child.GetFont(L"Arial", 16, false, false, false), hParentFont);
    EXPECT_TRUE(child.FindFont(hParentFont));
    EXPECT_TRUE(child.FindFont(L"Arial", 16, false, false, false));
    // Look-ups by handle or description reach the parent, but an index belongs to the child's own
    // list, so a parent font has no index here.
    EXPECT_EQ(child.GetFontIndex(hParentFont), -1);
    EXPECT_EQ(child.GetFontInfo(hParentFont)->hGdiFont, hParentFont);
    // An index the child lacks is the parent's; one neither has, the default,
    // which is the topmost manager's.
    EXPECT_EQ(child.GetFont(0), hParentFont);
    EXPECT_EQ(child.GetFont(1), parent.GetDefaultFontInfo()->hGdiFont);
    EXPECT_EQ(child.GetDefaultFontInfo(), parent.GetDefaultFontInfo());
    // Searches go up the chain only: a font added to the child stays unknown to the parent.
    EXPECT_FALSE(parent.FindFont(child.AddFont(L"Arial", 18, false, false, false)));
}

TEST(PaintManagerDefaults, ColoursAndAttributeListsFollowTheChain)
{
    CPaintManagerUI parent;
    CPaintManagerUI child;
    // The built-in colours, read before any parent is set.
    EXPECT_EQ(child.GetDefaultDisabledColor(), 0xFFA7A6AAu);
    EXPECT_EQ(child.GetDefaultLinkHoverFontColor(), 0xFFD3215Fu);
    child.UseParentResource(&parent);
    // While borrowing, the child's own font colour is kept but not read: reads give the parent's
    // value, at first 0xFF000000 and then 0xFF445566.
    child.SetDefaultFontColor(0xFF112233);
    EXPECT_EQ(child.GetDefaultFontColor(), 0xFF000000u);
    parent.SetDefaultFontColor(0xFF445566);
    EXPECT_EQ(child.GetDefaultFontColor(), 0xFF445566u);
    // Leaving the parent brings the child's own stored colour back.
    child.UseParentResource(NULL);
    EXPECT_EQ(child.GetDefaultFontColor(), 0xFF112233u);
    child.UseParentResource(&parent);

    parent.AddDefaultAttributeList(L"Button", L"height=\"30\"");
    // A second list for the same class does not replace the first, so the parent keeps height 30.
    parent.AddDefaultAttributeList(L"Button", L"height=\"99\"");
    EXPECT_STREQ(child.GetDefaultAttributeList(L"Button"), L"height=\"30\"");
    // The child's own list shadows the parent's; removing it exposes the parent's list again.
    child.AddDefaultAttributeList(L"Button", L"width=\"5\"");
    EXPECT_STREQ(child.GetDefaultAttributeList(L"Button"), L"width=\"5\"");
    EXPECT_EQ(child.GetDefaultAttributeList(L"Edit"), nullptr);
    EXPECT_TRUE(child.RemoveDefaultAttributeList(L"Button"));
    EXPECT_FALSE(child.RemoveDefaultAttributeList(L"Button"));
    EXPECT_STREQ(child.GetDefaultAttributeList(L"Button"), L"height=\"30\"");
    // An empty list is still an entry, so Button and Edit make two.
    parent.AddDefaultAttributeList(L"Edit", L"");
    EXPECT_EQ(parent.GetDefaultAttribultes().GetSize(), 2);
    parent.RemoveAllDefaultAttributeList();
    EXPECT_EQ(child.GetDefaultAttributeList(L"Button"), nullptr);
}

TEST_F(ImageCacheTest, LoadsOnceAndKeepsParentAndChildApart)
{
    ASSERT_TRUE(WriteImage(L"a.png", 6, 4, 0xFF00FF00));
    CPaintManagerUI parent;
    CPaintManagerUI child;
    child.UseParentResource(&parent);

    // The first GetImageEx loads a.png from the resource folder; the second returns the same
    // record without loading again.
    const tagTImageInfo* pParentImage = parent.GetImageEx(L"a.png");
    ASSERT_NE(pParentImage, nullptr);
    EXPECT_EQ(pParentImage->nWidth, 6);
    EXPECT_EQ(pParentImage->nHeight, 4);
    EXPECT_FALSE(pParentImage->bHasAlpha);
    EXPECT_TRUE(pParentImage->sResourceType.IsEmpty());
    EXPECT_EQ(parent.GetImageEx(L"a.png"), pParentImage);

    // GetImage walks the chain; GetImageEx loads a copy of the child's own.
    EXPECT_EQ(child.GetImage(L"a.png"), pParentImage);
    // The mask colour equals the fill colour, so the child's copy reports alpha where the parent's
    // copy does not.
    const tagTImageInfo* pChildImage = child.GetImageEx(L"a.png", NULL, 0xFF00FF00);
    ASSERT_NE(pChildImage, nullptr);
    EXPECT_NE(pChildImage, pParentImage);
    EXPECT_EQ(pChildImage->dwMaskColor, 0xFF00FF00u);
    EXPECT_TRUE(pChildImage->bHasAlpha);

    // A name already cached is refused and the cached record is left as it was.
    EXPECT_EQ(parent.AddImage(L"a.png"), nullptr);
    EXPECT_EQ(parent.GetImage(L"a.png"), pParentImage);
    EXPECT_EQ(parent.GetImageEx(L"missing.png"), nullptr);
    EXPECT_EQ(parent.GetImageEx(L""), nullptr);

    // Removing the child's own copy leaves GetImage to find the parent's again.
    EXPECT_TRUE(child.RemoveImage(L"a.png"));
    EXPECT_FALSE(child.RemoveImage(L"a.png"));
    EXPECT_EQ(child.GetImage(L"a.png"), pParentImage);
}

TEST_F(ImageCacheTest, ReloadKeepsRecordsAndBitmapsHandedInAreOwned)
{
    ASSERT_TRUE(WriteImage(L"r.png", 3, 3, 0xFFFF0000));
    CPaintManagerUI pm;
    const tagTImageInfo* pImage = pm.GetImageEx(L"r.png");
    ASSERT_NE(pImage, nullptr);
    HBITMAP hOld = pImage->hDibBitmap;

    // The same name now holds a 5x2 half-transparent image; the reload updates the existing record
    // in place and deletes the old bitmap.
    ASSERT_TRUE(WriteImage(L"r.png", 5, 2, 0x80FF0000));
    pm.ReloadAllImages();
    EXPECT_EQ(pm.GetImage(L"r.png"), pImage);
    EXPECT_EQ(pImage->nWidth, 5);
    EXPECT_EQ(pImage->nHeight, 2);
    EXPECT_TRUE(pImage->bHasAlpha);
    EXPECT_FALSE(IsBitmapAlive(hOld));

    // A source that no longer loads keeps the old image.
    ::DeleteFileW((s_folder + L"r.png").c_str());
    pm.ReloadAllImages();
    EXPECT_EQ(pImage->nWidth, 5);
    EXPECT_TRUE(IsBitmapAlive(pImage->hDibBitmap));

    // A bitmap handed in belongs to the cache from then on, whatever the outcome.
    HBITMAP hGood = MakeBitmap();
    const tagTImageInfo* pMade = pm.AddImage(L"made", hGood, 4, 4, false);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->hDibBitmap, hGood);
    // A duplicate name is refused, and the cache deletes the bitmap it was handed.
    HBITMAP hDuplicate = MakeBitmap();
    EXPECT_EQ(pm.AddImage(L"made", hDuplicate, 4, 4, false), nullptr);
    EXPECT_FALSE(IsBitmapAlive(hDuplicate));
    HBITMAP hEmpty = MakeBitmap();
    // A zero width is refused the same way, and that bitmap is deleted too.
    EXPECT_EQ(pm.AddImage(L"empty", hEmpty, 0, 4, false), nullptr);
    EXPECT_FALSE(IsBitmapAlive(hEmpty));
    EXPECT_EQ(pm.AddImage(L"none", static_cast<HBITMAP>(NULL), 4, 4, false), nullptr);

    // Removing every image also deletes the bitmaps that were handed in.
    pm.RemoveAllImages();
    EXPECT_FALSE(IsBitmapAlive(hGood));
    EXPECT_EQ(pm.GetImage(L"made"), nullptr);
}

TEST_F(PaintManagerLenders, ABorrowerWhoseLenderGoesFirstPaintsAndLooksUpWithItsOwn)
{
    CPaintManagerUI borrower;
    CHostWindow wnd(borrower, 200, 40);
    CBoxUI* pRoot = new CBoxUI(200, 20);
    // One label uses the default font; the other uses index 0, which the borrower lacks and so
    // takes from the lender while it has one.
    for (int iFont : {-1, 0}) {
        CLabelUI* pLabel = new CLabelUI;
        pLabel->SetText(L"text");
        pLabel->SetFont(iFont);
        pRoot->Add(pLabel);
    }
    borrower.AttachDialog(pRoot);
    CPoisonedManager* pLender = new CPoisonedManager;
    ASSERT_TRUE(borrower.UseParentResource(pLender));
    pLender->AddFont(L"Arial", 20, true, false, false);
    pLender->AddDefaultAttributeList(L"Label", L"width=\"5\"");
    pLender->AddImage(L"made", MakeBitmap(), 4, 4, false);
    // Painting with the lender's font, lists and image in use, before the lender goes.
    RepaintNow(wnd);

    // Deleting the lender detaches the borrower, so the second paint and the look-ups below use
    // only the borrower's own resources and never the poisoned lender.
    delete pLender;
    EXPECT_EQ(borrower.GetParentResource(), nullptr);
    RepaintNow(wnd);
    const HFONT hDefault = borrower.GetDefaultFontInfo()->hGdiFont;
    EXPECT_EQ(::GetObjectType(hDefault), static_cast<DWORD>(OBJ_FONT));
    // With no lender, index 0 falls back to the borrower's own live default font.
    EXPECT_EQ(borrower.GetFont(0), hDefault);
    EXPECT_EQ(borrower.GetDefaultAttributeList(L"Label"), nullptr);
    EXPECT_EQ(borrower.GetImage(L"made"), nullptr);
}

TEST_F(PaintManagerLenders, AManagerThatGoesHandsItsBorrowersToItsOwnLenderAndLeavesItsLenders)
{
    CPaintManagerUI a, other;
    CPoisonedManager* pB = new CPoisonedManager;
    CPoisonedManager* pC = new CPoisonedManager;
    ASSERT_TRUE(pB->UseParentResource(&a));
    ASSERT_TRUE(pC->UseParentResource(pB));
    const HFONT hFont = a.AddFont(L"Arial", 17, false, false, false);
    // The chain is a, then B, then C; deleting B hands C to a, so C finds a's font at index 0.
    delete pB;
    EXPECT_EQ(pC->GetParentResource(), &a);
    EXPECT_EQ(pC->GetFont(0), hFont);
    // a borrowing from C would make a chain that leads back to a, so it is refused.
    EXPECT_FALSE(a.UseParentResource(pC)) << "a loop is refused still";

    // A borrower that moved on, or went, is no longer the lender's: a and
    // other, going last, would reach for the poisoned ones.
    CPoisonedManager* pD = new CPoisonedManager;
    ASSERT_TRUE(pD->UseParentResource(&a));
    // Borrowing again from the same lender succeeds.
    ASSERT_TRUE(pD->UseParentResource(&a));
    ASSERT_TRUE(pC->UseParentResource(&other));
    // D and C must each leave their lender's list as they go, or a and other would reach the
    // poisoned managers when they are destroyed at the end of the test.
    delete pD;
    EXPECT_EQ(pC->GetParentResource(), &other);
    delete pC;
}
