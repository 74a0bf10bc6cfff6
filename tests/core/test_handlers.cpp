// Handlers that take away the control that called them, or its container, and
// run modal loops before they return, in a real window driven by sent and
// posted messages: nothing of what they took is used afterwards, and it is
// deleted once, when the window's dispatch is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ControlWindow.h"
#include "PoisonedDelete.h"
#include "controls/ButtonUI.h"
#include "controls/OptionUI.h"
#include "controls/TabLayoutUI.h"
#include "controls/VerticalLayoutUI.h"
#include "core/WindowImplBase.h"

using namespace SkinLib;
using namespace SkinLibTest;

namespace {

class CPoisonedOptionUI : public CPoisonedOnDelete<COptionUI>
{
};

class CPoisonedButtonUI : public CPoisonedOnDelete<CButtonUI>
{
public:
    UINT State() const { return m_uButtonState; }
};

struct Handlers : ControlWindowTest
{
    void SetUp() override
    {
        // The last test's window went after its TearDown, with its controls.
        CPoisonedOptionUI::FreeGraveyard();
        CPoisonedButtonUI::FreeGraveyard();
        ControlWindowTest::SetUp();
        for (CControlUI* p : {static_cast<CControlUI*>(pOption), static_cast<CControlUI*>(pButton)}) pLayout->Add(p);
        Attach({pLayout}, kWidth, kHeight);
        log.Clear();
    }
    void Click(CControlUI* pControl)
    {
        const POINT pt = Centre(pControl);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
        Send(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    }

    CVerticalLayoutUI* pLayout = new CVerticalLayoutUI;
    CPoisonedOptionUI* pOption = new CPoisonedOptionUI;
    CPoisonedButtonUI* pButton = new CPoisonedButtonUI;
};

// A skinned window as programs make theirs; its click handler is the test's.
class CHandlerWnd : public WindowImplBase
{
public:
    explicit CHandlerWnd(std::function<void(tagTNotifyUI&)> onClick = nullptr) : m_onClick(onClick) {}

    LPCWSTR GetWndClassName() const override { return L"HandlerTestWnd"; }
    CSkinString GetSkinDirectory() override { return L""; }
    CSkinString GetSkinXmlName() override { return L"handlers.xml"; }
    CControlUI* CreateControl(const wchar_t* pstrClass) override
    {
        return wcscmp(pstrClass, L"PoisonedOption") == 0 ? new CPoisonedOptionUI : NULL;
    }
    void Notify(tagTNotifyUI& msg) override
    {
        if (msg.sNotifyType == L"click" && m_onClick) m_onClick(msg);
        WindowImplBase::Notify(msg);
    }
    CPaintManagerUI& Manager() { return m_PaintManager; }

private:
    std::function<void(tagTNotifyUI&)> m_onClick;
};

CVerticalLayoutUI* g_pHolder = NULL;

// An event delegate that deletes its own control on a press.
bool DeleteOnPress(void* pParam)
{
    tagTEventUI* pEvent = static_cast<tagTEventUI*>(pParam);
    if (pEvent->nEventType != SKIN_EVT_BUTTONDOWN) return true;
    g_pHolder->Remove(pEvent->pSenderControl);
    return false;
}

bool DeleteOnClick(void* pParam)
{
    tagTNotifyUI* pMsg = static_cast<tagTNotifyUI*>(pParam);
    if (pMsg->sNotifyType == L"click") g_pHolder->Remove(pMsg->pSenderControl);
    return true;
}

} // namespace

TEST_F(Handlers, AModalLoopInAHandlerLeavesWhatItRemovedAliveUntilTheDispatchIsOver)
{
    // The option's click, which selects after "click" has gone out.
    CNotifyHook removeOnClick(L"click", [&] {
        pLayout->Remove(pOption);
        PumpMessages();
    });
    pm.AddNotifier(&removeOnClick);
    Click(pOption);
    pm.RemoveNotifier(&removeOnClick);
    EXPECT_EQ(log.Count(L"selectchanged"), 0);
    PumpMessages();
    EXPECT_EQ(CPoisonedOptionUI::Graveyard().size(), 1u);

    // The focused control hidden, whose "killfocus" comes before the layout hears of it.
    pButton->SetFocus();
    CNotifyHook removeOnKillFocus(L"killfocus", [&] {
        pLayout->Remove(pButton);
        PumpMessages();
    });
    pm.AddNotifier(&removeOnKillFocus);
    pButton->SetVisible(false);
    pm.RemoveNotifier(&removeOnKillFocus);
    EXPECT_EQ(pm.GetFocus(), nullptr);
    PumpMessages();
    EXPECT_EQ(CPoisonedButtonUI::Graveyard().size(), 1u);
}

TEST_F(Handlers, ASkinnedWindowsClickHandlerMayRemoveTheOptionAndShowAModalDialog)
{
    const std::wstring sFolder = MakeTempFolder(L"handlers_skin");
    WriteBytes(sFolder + L"handlers.xml", "<Window size=\"200,100\"><VerticalLayout name=\"box\">"
                                          "<PoisonedOption name=\"opt\"/></VerticalLayout></Window>");
    CPaintManagerUI::SetInstance(::GetModuleHandleW(NULL));
    CPaintManagerUI::SetResourcePath(sFolder.c_str());
    int nDialogs = 0;
    CHandlerWnd wndMain([&](tagTNotifyUI& msg) {
        static_cast<CContainerUI*>(msg.pSenderControl->GetParent())->Remove(msg.pSenderControl);
        CHandlerWnd dialog;
        ASSERT_NE(dialog.Create(wndMain, L"dialog", WS_POPUP, 0, 0, 0, 100, 60, NULL), nullptr);
        dialog.Close(1);
        nDialogs += dialog.ShowModal() == 1;
    });
    ASSERT_NE(wndMain.Create(NULL, L"main", WS_POPUP, 0, 0, 0, 200, 100, NULL), nullptr);
    wndMain.ShowWindow(true, false);
    RepaintNow(wndMain);
    CControlUI* pOpt = wndMain.Manager().FindControl(L"opt");
    ASSERT_NE(pOpt, nullptr);
    const POINT pt = Centre(pOpt);
    ::SendMessageW(wndMain, WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    ::SendMessageW(wndMain, WM_LBUTTONUP, 0, At(pt.x, pt.y));
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(wndMain.Manager().FindControl(L"opt"), nullptr);
    // The dialog's own option went with the dialog; the removed one waited.
    EXPECT_EQ(CPoisonedOptionUI::Graveyard().size(), 1u);
    PumpMessages();
    EXPECT_EQ(CPoisonedOptionUI::Graveyard().size(), 2u);
    ::DestroyWindow(wndMain);
}

TEST_F(Handlers, AControlTakenOutOfItsWindowByAHandlerGoesNoFurther)
{
    // Options A and B of one group, A selected; B's click removes B.
    CPoisonedOptionUI* pOther = new CPoisonedOptionUI;
    pLayout->Add(pOther);
    pOption->SetGroup(L"g");
    pOther->SetGroup(L"g");
    pOption->Selected(true);
    RepaintNow(wnd);
    CNotifyHook removeOnClick(L"click", [&] { pLayout->Remove(pOther); });
    pm.AddNotifier(&removeOnClick);
    log.Clear();
    Click(pOther);
    pm.RemoveNotifier(&removeOnClick);
    EXPECT_TRUE(pOption->IsSelected());
    EXPECT_FALSE(pOther->IsSelected());
    EXPECT_EQ(log.Count(L"selectchanged"), 0);

    // A tab layout whose current page loses the focus to SelectItem, and whose
    // "killfocus" handler removes the tab layout.
    CTabLayoutUI* pTab = new CTabLayoutUI;
    CButtonUI* aPages[2] = {new CButtonUI, new CButtonUI};
    for (CButtonUI* pPage : aPages) pTab->Add(pPage);
    pLayout->Add(pTab);
    RepaintNow(wnd);
    aPages[0]->SetFocus();
    CNotifyHook removeOnKillFocus(L"killfocus", [&] { pLayout->Remove(pTab); });
    pm.AddNotifier(&removeOnKillFocus);
    log.Clear();
    pTab->SelectItem(1);
    pm.RemoveNotifier(&removeOnKillFocus);
    EXPECT_EQ(pm.GetFocus(), nullptr);
    EXPECT_EQ(log.Count(L"tabselect"), 0);
    EXPECT_EQ(log.Count(L"setfocus"), 0);
}

TEST_F(Handlers, APressWhoseFocusHandlerDeliversTheReleaseLeavesNothingCaptured)
{
    CNotifyHook pumpOnFocus(L"setfocus", [] { PumpMessages(); });
    pm.AddNotifier(&pumpOnFocus);
    const POINT pt = Centre(pButton);
    Post(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    Post(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    PumpMessages();
    pm.RemoveNotifier(&pumpOnFocus);
    EXPECT_EQ(pm.GetFocus(), pButton);
    EXPECT_FALSE(pm.IsCaptured());
    EXPECT_NE(::GetCapture(), static_cast<HWND>(wnd));
    EXPECT_EQ(pButton->State() & (CTLSTATE_PUSHED | CTLSTATE_CAPTURED), 0u);
}

TEST_F(Handlers, ARenamedControlIsFoundByItsNewNameOnlyAndNotOnceDeleted)
{
    pButton->SetName(L"ok");
    EXPECT_EQ(pm.FindControl(L"ok"), pButton);
    pButton->SetAttribute(L"name", L"renamed");
    EXPECT_EQ(pm.FindControl(L"ok"), nullptr);
    EXPECT_EQ(pm.FindControl(L"renamed"), pButton);
    // Renamed while it waits for its deletion, it is found by no name.
    pLayout->Remove(pButton);
    pButton->SetName(L"late");
    EXPECT_EQ(pm.FindControl(L"late"), nullptr);
    EXPECT_EQ(pm.FindControl(L"renamed"), nullptr);

    pOption->SetName(L"ok");
    pOption->SetName(L"renamed");
    pLayout->SetDelayedDestroy(false);
    pLayout->Remove(pOption);
    EXPECT_EQ(pm.FindControl(L"ok"), nullptr);
    EXPECT_EQ(pm.FindControl(L"renamed"), nullptr);
}

TEST_F(Handlers, ADelegateMayDeleteItsOwnControl)
{
    g_pHolder = pLayout;
    pLayout->SetDelayedDestroy(false);
    // On its press, through its event source, which lives in the control.
    pButton->OnEvent += DeleteOnPress;
    const POINT pt = Centre(pButton);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(pt.x, pt.y));
    Send(WM_LBUTTONUP, 0, At(pt.x, pt.y));
    EXPECT_EQ(CPoisonedButtonUI::Graveyard().size(), 1u);
    EXPECT_FALSE(pm.IsCaptured());

    // On its click, through its notify source: the window then hears of no sender.
    pOption->OnNotify += DeleteOnClick;
    Click(pOption);
    EXPECT_EQ(CPoisonedOptionUI::Graveyard().size(), 1u);
    ASSERT_EQ(log.Count(L"click"), 1);
    const auto itClick = std::find(log.aTypes.begin(), log.aTypes.end(), L"click");
    EXPECT_EQ(log.aSenders[itClick - log.aTypes.begin()], nullptr);
    EXPECT_EQ(log.Count(L"selectchanged"), 0);
}
