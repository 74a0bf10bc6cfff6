// The skinned window base on real windows: creation from skin files and from
// the embedded skin archive, the default keys and buttons through the modal
// loop, the non-client behaviour (hit test, maximised size, round corners,
// system close), a window object destroyed before its window, one that deletes
// itself when its window is destroyed inside its own handlers, and the fatal
// message of a skin that builds nothing, in a program of its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CountedControls.h"
#include "PoisonedDelete.h"
#include "SkinSettings.h"
#include "TempFiles.h"
#include "TestControls.h"
#include "WindowDriver.h"
#include "controls/ControlUI.h"
#include "core/PaintManagerUI.h"
#include "core/WindowImplBase.h"

using namespace SkinLib;
using namespace SkinLibTest;

namespace {

// Id of the timer that ShowModalAndDo starts. HandleMessage swallows its ticks, so the base never
// sees them.
const UINT_PTR kTestTimerId = 7;
const POINT kOnButton = { 50, 50 };  // the button of button.xml fills the window
// Asks for a caption on purpose. The first test checks that the created window has WS_CAPTION
// cleared and is exactly the skin's size.
const DWORD kProgramStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Takes clicks in the caption band, whatever the case of its class name.
class CFakeButtonUI : public CControlUI
{
public:
    // In main.xml a plain Leaf at 10,10 hits as HTCAPTION, while this control at 30,10 hits as
    // HTCLIENT. This class name is the only thing that separates the two.
    const wchar_t* GetClass() const override { return L"buttonui"; }
};

// Serves a skin from a file, a resource or the embedded archive, as the constructor says. It
// counts InitWindow calls and clicks, logs each WM_CLOSE wParam and, once recording, each system
// command passed on to the default procedure. It can also play a list of actions from inside its
// own modal loop.
class CSkinTestWnd : public WindowImplBase
{
public:
    typedef std::function<void(CSkinTestWnd&)> Action;

    // Only the pointer of pstrResourceId is kept, so a literal or a MAKEINTRESOURCEW value must
    // outlive the window.
    explicit CSkinTestWnd(const wchar_t* pstrSkin, UILIB_RESOURCETYPE type = SKIN_FROM_FILE,
                          LPCWSTR pstrResourceId = L"")
        : m_sSkin(pstrSkin), m_type(type), m_pstrResourceId(pstrResourceId) {}

    // The 100 x 100 size asked for here does not last: the first test finds the window at the
    // skin's 200 x 120.
    bool Create() { return CWindowWnd::Create(NULL, L"skinned", kProgramStyle, 0, 30, 40, 100, 100, NULL) != NULL; }
    // Runs the window modally; each action runs on one tick of a timer, in turn.
    UINT ShowModalAndDo(std::vector<Action> actions)
    {
        // Stored before the timer starts, because the first tick can arrive as soon as ShowModal
        // pumps messages.
        m_actions = std::move(actions);
        ::SetTimer(m_hWnd, kTestTimerId, 20, NULL);
        // Returns the code the window was closed with. The tests expect 1 from Escape and from
        // closebtn, and 0 when the loop ends on a WM_QUIT.
        return ShowModal();
    }

    LPCWSTR GetWndClassName() const override { return L"SkinTestImplWnd"; }
    CSkinString GetSkinDirectory() override { return L""; }
    CSkinString GetSkinXmlName() override { return m_sSkin; }
    UILIB_RESOURCETYPE GetResourceType() const override { return m_type; }
    LPCWSTR GetResourceID() const override { return m_pstrResourceId; }
    // Stays 0 when the skin builds nothing, as in the missing-archive test.
    void InitWindow() override { ++m_nInitWindow; }
    void OnClick(tagTNotifyUI& msg) override
    {
        ++m_nClicks;
        // The base still runs, so the click map's close, minimise, maximise and restore buttons
        // act.
        WindowImplBase::OnClick(msg);
    }
    CControlUI* CreateControl(const wchar_t* pstrClass) override
    {
        // The FakeButton tag of main.xml is built here. Every other class goes to the counting
        // factory.
        if (wcscmp(pstrClass, L"FakeButton") == 0) return new CFakeButtonUI;
        return m_factory.CreateControl(pstrClass);
    }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        // Logged before the base handles it. The system-close test expects exactly one entry, with
        // wParam 0.
        if (uMsg == WM_CLOSE) m_aCloseParams.push_back(wParam);
        if (uMsg == WM_TIMER && wParam == kTestTimerId) {
            // One action per tick, in order. Ticks after the last action are ignored until the
            // window, and its timer with it, is destroyed.
            if (m_nNextAction < m_actions.size()) m_actions[m_nNextAction++](*this);
            return 0;
        }
        return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
    }
    // Every message the base passes on to the default procedure goes through here.
    void RecordDefaultProcedure()
    {
        // A single static pointer, so only one window at a time can record.
        s_pRecording = this;
        // Overwrites the procedure the base hands unhandled messages to. From then on they reach
        // RecordingProc, which still ends in DefWindowProcW.
        m_OldWndProc = RecordingProc;
    }

    CPaintManagerUI& Manager() { return m_PaintManager; }
    void SendClick(const wchar_t* pstrControl)
    {
        // If the name is not found, the sender is NULL. The first test shows that such a
        // notification reaches no handler.
        m_PaintManager.SendNotify(m_PaintManager.FindControl(pstrControl), L"click");
    }
    // Static, so it is shared by every window in the process. The archive test compares this
    // pointer across windows.
    static LPBYTE ArchiveCopy() { return m_lpResourceZIPBuffer; }

    int m_nInitWindow = 0, m_nClicks = 0;
    std::vector<WPARAM> m_aCloseParams;
    std::vector<WPARAM> m_aDefaultSysCommands;

private:
    static LRESULT CALLBACK RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        // Only WM_SYSCOMMAND is logged, with its wParam unmasked.
        if (uMsg == WM_SYSCOMMAND && s_pRecording != NULL) s_pRecording->m_aDefaultSysCommands.push_back(wParam);
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    static CSkinTestWnd* s_pRecording;
    CSkinString m_sSkin;
    UILIB_RESOURCETYPE m_type;
    LPCWSTR m_pstrResourceId;
    CCountedControlFactory m_factory;
    std::vector<Action> m_actions;
    size_t m_nNextAction = 0;
};
CSkinTestWnd* CSkinTestWnd::s_pRecording = NULL;

// Returns an all-zero rectangle if the call fails.
RECT WindowRect(HWND hWnd) { RECT rc = {}; ::GetWindowRect(hWnd, &rc); return rc; }
RECT ClientRect(HWND hWnd) { RECT rc = {}; ::GetClientRect(hWnd, &rc); return rc; }

// Work area of the monitor nearest the window. The maximise tests compare against it.
RECT WorkArea(HWND hWnd)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    return mi.rcWork;
}

// WM_NCHITTEST takes screen coordinates, so the client point is converted first.
LRESULT HitTest(HWND hWnd, int x, int y)
{
    POINT pt = { x, y };
    ::ClientToScreen(hWnd, &pt);
    return ::SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

class WindowImplBaseTest : public SkinSettingsTest
{
protected:
    static void SetUpTestSuite()
    {
        // Written once for the whole suite into a fresh folder.
        s_folder = MakeTempFolder(L"window_impl_base");
        // caption 8,0,8,30 makes the band x 8..192, y 0..30 of the 200 wide window, so 6,10 and
        // 193,10 fall outside it. sizebox 4 gives borders of 4 pixels, e.g. x 196..199 on the
        // right. mininfo becomes the minimum track size of 100 x 80.
        WriteBytes(s_folder + L"main.xml",
                   "<Window size=\"200,120\" caption=\"8,0,8,30\" sizebox=\"4,4,4,4\" mininfo=\"100,80\">"
                   "<Box name=\"root\"><Leaf name=\"label\"/><FakeButton name=\"btn\"/>"
                   "<Leaf name=\"closebtn\"/><Leaf name=\"minbtn\"/><Leaf name=\"maxbtn\"/><Leaf name=\"restorebtn\"/>"
                   "</Box></Window>");
        // The corner size of 16,16 means the window region is not a plain rectangle.
        WriteBytes(s_folder + L"round.xml", "<Window roundcorner=\"16,16\" size=\"200,120\"><Box/></Window>");
        WriteBytes(s_folder + L"button.xml", "<Window size=\"200,120\"><Button name=\"btn\"/></Window>");
    }
    void SetUp() override
    {
        // Reset before each test because the archive test leaves the process reading from the
        // in-memory archive.
        CPaintManagerUI::SetInstance(::GetModuleHandleW(NULL));
        CPaintManagerUI::SetResourceZip(L"", false);
        CPaintManagerUI::SetResourcePath(s_folder.c_str());
    }

    static std::wstring s_folder;
};
std::wstring WindowImplBaseTest::s_folder;

// Made with new and deleted with its window, as pop-ups are; poisoned then, so
// that whatever still reaches for it crashes. Its hook runs in its click,
// control timer and default key handlers.
class CSelfDeletingSkinWnd : public WindowImplBase
{
public:
    // The counter belongs to the fixture, so it can still be read after this object has deleted
    // itself.
    explicit CSelfDeletingSkinWnd(int* pnFinalMessages) : m_pnFinalMessages(pnFinalMessages) {}

    LPCWSTR GetWndClassName() const override { return L"SkinTestSelfDeletingWnd"; }
    CSkinString GetSkinDirectory() override { return L""; }
    CSkinString GetSkinXmlName() override { return L"button.xml"; }
    void InitWindow() override
    {
        // Attached to the root so that a control timer set on the root reaches the hook.
        m_PaintManager.GetRoot()->OnEvent += CDelegate<CSelfDeletingSkinWnd, CSelfDeletingSkinWnd>(
            this, &CSelfDeletingSkinWnd::OnButtonEvent);
    }
    // Any click, from any sender, fires the hook.
    void Notify(tagTNotifyUI& msg) override { if (msg.sNotifyType == L"click") m_hook(); }
    LRESULT ResponseDefaultKeyEvent(WPARAM) override { m_hook(); return 0; }
    void OnFinalMessage(HWND hWnd) override
    {
        // Counted before the base runs and before the delete, while members are still valid.
        ++*m_pnFinalMessages;
        WindowImplBase::OnFinalMessage(hWnd);
        // Must be the last statement, because no member may be touched once the object is gone.
        delete this;
    }
    CPaintManagerUI& Manager() { return m_PaintManager; }

    std::function<void()> m_hook;

private:
    bool OnButtonEvent(void* pEvent)
    {
        // Only timer events fire the hook. Every event returns true.
        if (static_cast<tagTEventUI*>(pEvent)->nEventType == SKIN_EVT_TIMER) m_hook();
        return true;
    }

    int* m_pnFinalMessages;
};
typedef CPoisonedOnDelete<CSelfDeletingSkinWnd> CPoisonedSelfDeletingWnd;

// A shown, laid out self-deleting window whose hook destroys it with
// ::DestroyWindow, noting how many final messages had come by then.
class SelfDeletingWindowTest : public WindowImplBaseTest
{
protected:
    void SetUp() override
    {
        WindowImplBaseTest::SetUp();
        // Never deleted by the fixture. It deletes itself when its window's final message arrives.
        m_pWnd = new CPoisonedSelfDeletingWnd(&m_nFinalMessages);
        m_pWnd->m_hook = [this] { DestroyFromHandler(); };
        // The handle is kept apart because m_pWnd must not be used once the object may be gone.
        m_hWnd = m_pWnd->Create(NULL, L"self-deleting", kProgramStyle, 0, 30, 40, 100, 100, NULL);
        ASSERT_NE(m_hWnd, nullptr);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        RepaintNow(m_hWnd);
    }
    void TearDown() override
    {
        // Covers a test that failed before the window was destroyed.
        if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
        CPoisonedSelfDeletingWnd::FreeGraveyard();
    }
    void DestroyFromHandler()
    {
        ::DestroyWindow(m_hWnd);
        // Read right after DestroyWindow, still inside the handler. A value of 0 means the final
        // message, and with it the delete, was held back until the handler returned.
        m_nFinalsInHandler = m_nFinalMessages;
    }
    // Runs the thread's messages as the modal loop does until the final message has come.
    void ExpectOneFinalMessageAfterTheHandler()
    {
        // Pumps through the manager, as the modal loop does, until the final message has arrived.
        EXPECT_TRUE(WaitUntil([this] { PumpThroughManager(); return m_nFinalMessages > 0; }));
        EXPECT_FALSE(::IsWindow(m_hWnd));
        EXPECT_EQ(m_nFinalMessages, 1);
        // A value of -1 here would mean the hook never ran.
        EXPECT_EQ(m_nFinalsInHandler, 0) << "the object outlives the handler that destroyed its window";
    }

    CSelfDeletingSkinWnd* m_pWnd = NULL;
    HWND m_hWnd = NULL;
    // -1 marks a handler that has not run yet.
    int m_nFinalMessages = 0, m_nFinalsInHandler = -1;
};

} // namespace

TEST_F(WindowImplBaseTest, CreationBuildsAndAttachesTheSkinOnACaptionlessWindow)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    ASSERT_NE(wnd.Manager().GetRoot(), nullptr);
    EXPECT_EQ(wnd.Manager().GetRoot()->GetName(), L"root");
    EXPECT_EQ(wnd.m_nInitWindow, 1);
    const LONG_PTR nStyle = ::GetWindowLongPtrW(wnd, GWL_STYLE);
    EXPECT_EQ(nStyle & WS_CAPTION, 0);
    // Set by the base so that child windows and siblings are clipped from its painting.
    EXPECT_EQ(nStyle & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // No frame: the window is its client area, at the skin's size.
    const RECT rcWindow = WindowRect(wnd), rcClient = ClientRect(wnd);
    EXPECT_EQ(rcWindow.right - rcWindow.left, 200);
    EXPECT_EQ(rcClient.right, 200);
    EXPECT_EQ(rcClient.bottom, 120);

    // The window is a notifier of its manager, and clicks reach OnClick through the map.
    wnd.SendClick(L"label");
    EXPECT_EQ(wnd.m_nClicks, 1);
    tagTNotifyUI msg = {};
    msg.sNotifyType = L"click";
    // Called directly with no sender, so it must leave the click count as it was.
    wnd.Notify(msg);
    EXPECT_EQ(wnd.m_nClicks, 1) << "a notification without a sender goes nowhere";
    ::DestroyWindow(wnd);
    // The base clears its handle when the window is destroyed.
    EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST_F(WindowImplBaseTest, ASkinResourceIsNamedByItsNumber)
{
    // The string "201" names the resource by number. The resource's skin has a root named "from
    // resource" and is 150 wide.
    CSkinTestWnd wnd(L"201", SKIN_FROM_RESOURCE);
    ASSERT_TRUE(wnd.Create());
    ASSERT_NE(wnd.Manager().GetRoot(), nullptr);
    EXPECT_EQ(wnd.Manager().GetRoot()->GetName(), L"from resource");
    EXPECT_EQ(ClientRect(wnd).right, 150);
    ::DestroyWindow(wnd);
}

TEST_F(WindowImplBaseTest, AMissingArchiveResourceLeavesAnEmptyWindowThatCopesWithEveryMessage)
{
    // No resource has id 555, so the window is created with no root.
    CSkinTestWnd wnd(L"main.xml", SKIN_FROM_ZIPRESOURCE, MAKEINTRESOURCEW(555));
    ASSERT_TRUE(wnd.Create());
    EXPECT_EQ(wnd.Manager().GetRoot(), nullptr);
    EXPECT_EQ(wnd.m_nInitWindow, 0);
    // Without a skin, even a point inside a would-be caption hits as HTCLIENT.
    EXPECT_EQ(HitTest(wnd, 50, 10), HTCLIENT);
    ::SetWindowPos(wnd, NULL, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(wnd, SW_SHOWNOACTIVATE);
    RepaintNow(wnd);
    // Sizing, painting, min-max and Escape all run against the empty window, and it must survive
    // each of them.
    MINMAXINFO mmi = {};
    ::SendMessageW(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    ::SendMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    ::DestroyWindow(wnd);
    EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST_F(WindowImplBaseTest, TheEmbeddedArchiveBecomesTheProcessSkinSourceOnce)
{
    // Resource 109 holds the archive with demo.xml.
    CSkinTestWnd first(L"demo.xml", SKIN_FROM_ZIPRESOURCE, MAKEINTRESOURCEW(109));
    ASSERT_TRUE(first.Create());
    ASSERT_NE(first.Manager().GetRoot(), nullptr);
    EXPECT_EQ(first.Manager().GetRoot()->GetName(), L"root");
    // After loading from memory, the manager reports this name as its archive.
    EXPECT_EQ(CPaintManagerUI::GetResourceZip(), L"membuffer");
    const LPBYTE pCopy = CSkinTestWnd::ArchiveCopy();
    EXPECT_NE(pCopy, nullptr);

    // A later window reads the archive opened first; its own resource type is files.
    CSkinTestWnd second(L"demo.xml");
    // Its own type is a file, yet it finds demo.xml because the archive source is process-wide.
    ASSERT_TRUE(second.Create());
    EXPECT_NE(second.Manager().GetRoot(), nullptr);
    CSkinTestWnd third(L"demo.xml", SKIN_FROM_ZIPRESOURCE, MAKEINTRESOURCEW(109));
    ASSERT_TRUE(third.Create());
    // Opening the same resource again reuses the first copy.
    EXPECT_EQ(CSkinTestWnd::ArchiveCopy(), pCopy) << "no second copy of the archive";
    for (HWND hWnd : { first.GetHWND(), second.GetHWND(), third.GetHWND() }) ::DestroyWindow(hWnd);
}

// The demo skin's caption row: a label, and the close button at its right end.
TEST_F(WindowImplBaseTest, ThePressedCaptionLabelDragsAndTheCloseButtonClosesWithOne)
{
    CSkinTestWnd wnd(L"demo.xml", SKIN_FROM_ZIPRESOURCE, MAKEINTRESOURCEW(109));
    ASSERT_TRUE(wnd.Create());
    LRESULT hitLabel = 0, hitButton = 0, hitBelowButton = 0;
    const UINT nResult = wnd.ShowModalAndDo({
        [&](CSkinTestWnd& w) {
            // Client points of demo.xml: the label at 200,20, and the close button at 395,16 with
            // the caption row at 395,36 below it.
            hitLabel = HitTest(w, 200, 20);
            hitButton = HitTest(w, 395, 16);
            hitBelowButton = HitTest(w, 395, 36);
            // Posted, not sent, so the press and release travel through the modal loop after this
            // action returns.
            w.PostMessageW(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(395, 16));
            w.PostMessageW(WM_LBUTTONUP, 0, MAKELPARAM(395, 16));
        },
    });
    EXPECT_EQ(hitLabel, HTCAPTION);
    EXPECT_EQ(hitButton, HTCLIENT);
    EXPECT_EQ(hitBelowButton, HTCAPTION) << "the caption row itself";
    // Closing by the close button ends the loop with 1.
    EXPECT_EQ(nResult, 1u);
    EXPECT_EQ(wnd.m_nClicks, 1);
}

TEST_F(WindowImplBaseTest, HitTestFindsResizeBordersAndTheCaptionBand)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    ::ShowWindow(wnd, SW_SHOWNOACTIVATE);
    // Painting lays the tree out, and the hit tests depend on that layout.
    RepaintNow(wnd);  // lays the tree out
    // The root box puts its children in 20 x 20 cells: the label at 0..20, the button at 20..40.
    struct { int x, y; LRESULT hit; } cases[] = {
        { 1, 1, HTTOPLEFT },   { 100, 1, HTTOP },    { 198, 2, HTTOPRIGHT },
        { 1, 60, HTLEFT },     { 198, 60, HTRIGHT }, { 1, 118, HTBOTTOMLEFT },
        { 100, 118, HTBOTTOM }, { 198, 118, HTBOTTOMRIGHT },
        { 10, 10, HTCAPTION },   // the label
        { 30, 10, HTCLIENT },    // the button takes its own clicks
        { 100, 10, HTCAPTION },  // the root box
        { 6, 10, HTCLIENT },     // left of the caption's inset
        { 193, 10, HTCLIENT },   // right of it
        { 100, 30, HTCLIENT },   // below the caption band
    };
    // For example, 198,2 lies within 4 of the right edge (196..199) and of the top, so it hits as
    // HTTOPRIGHT.
    for (const auto& c : cases) EXPECT_EQ(HitTest(wnd, c.x, c.y), c.hit) << c.x << "," << c.y;
    ::DestroyWindow(wnd);
}

TEST_F(WindowImplBaseTest, EscapeClosesWithOneAndEnterDoesNothing)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    bool bAliveAfterEnter = false;
    // Enter and Escape are split across two ticks so that the window can be checked as still alive
    // in between.
    const UINT nResult = wnd.ShowModalAndDo({
        [](CSkinTestWnd& w) { w.PostMessageW(WM_KEYDOWN, VK_RETURN, 0); },
        [&](CSkinTestWnd& w) {
            bAliveAfterEnter = ::IsWindow(w) != FALSE;
            w.PostMessageW(WM_KEYDOWN, VK_ESCAPE, 0);
        },
    });
    EXPECT_TRUE(bAliveAfterEnter);
    EXPECT_EQ(nResult, 1u);
    // By the time ShowModal returns, the window is destroyed.
    EXPECT_EQ(wnd.GetHWND(), nullptr);
}

TEST_F(WindowImplBaseTest, CaptionButtonsMinimiseMaximiseToTheWorkAreaRestoreAndClose)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    bool bIconic = false, bZoomed = false, bRestored = false;
    RECT rcZoomed = {}, rcWork = {}, rcBefore = {}, rcRestored = {};
    const UINT nResult = wnd.ShowModalAndDo({
        [&](CSkinTestWnd& w) {
            rcBefore = WindowRect(w);
            // Minimise and restore happen in the same tick, so maximising starts from the normal
            // state.
            w.SendClick(L"minbtn");
            bIconic = ::IsIconic(w) != FALSE;
            w.SendClick(L"restorebtn");
        },
        [&](CSkinTestWnd& w) {
            w.SendClick(L"maxbtn");
            bZoomed = ::IsZoomed(w) != FALSE;
            rcZoomed = WindowRect(w);
            rcWork = WorkArea(w);
        },
        [&](CSkinTestWnd& w) {
            w.SendClick(L"restorebtn");
            bRestored = !::IsZoomed(w) && !::IsIconic(w);
            rcRestored = WindowRect(w);
            w.SendClick(L"closebtn");
        },
    });
    EXPECT_TRUE(bIconic);
    EXPECT_TRUE(bZoomed);
    EXPECT_TRUE(::EqualRect(&rcZoomed, &rcWork)) << rcZoomed.left << "," << rcZoomed.top << "," << rcZoomed.right
                                                 << "," << rcZoomed.bottom;
    EXPECT_TRUE(bRestored);
    // Restore brings back the exact rectangle the window had before maximising.
    EXPECT_TRUE(::EqualRect(&rcRestored, &rcBefore));
    EXPECT_EQ(nResult, 1u);
}

TEST_F(WindowImplBaseTest, MaximisedWindowsOfferNoResizeBorders)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    ::ShowWindow(wnd, SW_SHOWNOACTIVATE);
    // Sent straight to the window, with no click map involved.
    wnd.SendMessageW(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(::IsZoomed(wnd));
    RepaintNow(wnd);
    const RECT rcClient = ClientRect(wnd), rcWork = WorkArea(wnd);
    // With no frame, the client area fills the work area exactly.
    EXPECT_EQ(rcClient.right, rcWork.right - rcWork.left);
    EXPECT_EQ(rcClient.bottom, rcWork.bottom - rcWork.top);
    // Maximised, the corners give no resize borders, but 10,10 is still caption.
    EXPECT_EQ(HitTest(wnd, 1, 1), HTCLIENT);
    EXPECT_EQ(HitTest(wnd, 10, 10), HTCAPTION);
    EXPECT_EQ(HitTest(wnd, rcClient.right - 1, rcClient.bottom - 1), HTCLIENT);
    ::DestroyWindow(wnd);
}

TEST_F(WindowImplBaseTest, TrackSizesComeFromTheWorkAreaAndTheSkin)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    MINMAXINFO mmi = {};
    // Preset so that a change made by the handler would show.
    mmi.ptMaxSize = { 1234, 567 };
    ::SendMessageW(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    const RECT rcWork = WorkArea(wnd);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, rcWork.right - rcWork.left);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, rcWork.bottom - rcWork.top);
    // These come from the skin's mininfo.
    EXPECT_EQ(mmi.ptMinTrackSize.x, 100);
    EXPECT_EQ(mmi.ptMinTrackSize.y, 80);
    EXPECT_EQ(mmi.ptMaxSize.x, 1234) << "the maximised size is the system's";
    ::DestroyWindow(wnd);
}

TEST_F(WindowImplBaseTest, RoundCornersFollowEverySizeChange)
{
    CSkinTestWnd wnd(L"round.xml");
    ASSERT_TRUE(wnd.Create());
    // The window grows and then shrinks, and the region must follow both ways.
    for (SIZE sz : { SIZE{ 200, 120 }, SIZE{ 260, 150 }, SIZE{ 180, 100 } }) {
        ::SetWindowPos(wnd, NULL, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // An empty region to receive the copy from GetWindowRgn.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        // COMPLEXREGION means a region is set and it is not a rectangle.
        ASSERT_EQ(::GetWindowRgn(wnd, hRgn), COMPLEXREGION) << sz.cx;
        RECT rcBox = {};
        ::GetRgnBox(hRgn, &rcBox);
        EXPECT_EQ(rcBox.right, sz.cx) << sz.cx;
        EXPECT_EQ(rcBox.bottom, sz.cy) << sz.cx;
        EXPECT_FALSE(::PtInRegion(hRgn, 0, 0)) << "the corner is cut";
        EXPECT_FALSE(::PtInRegion(hRgn, sz.cx - 1, sz.cy - 1));
        // The middle of the top edge lies outside the corner cut.
        EXPECT_TRUE(::PtInRegion(hRgn, sz.cx / 2, 0));
        ::DeleteObject(hRgn);
    }
    ::DestroyWindow(wnd);
}

TEST_F(WindowImplBaseTest, SystemCloseIsRecognisedWhateverItsLowBits)
{
    CSkinTestWnd wnd(L"main.xml");
    ASSERT_TRUE(wnd.Create());
    wnd.RecordDefaultProcedure();
    wnd.SendMessageW(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(wnd.m_aDefaultSysCommands, std::vector<WPARAM>{ SC_RESTORE }) << "other commands go on";
    // The low bits are set, yet this must still be treated as a close.
    wnd.SendMessageW(WM_SYSCOMMAND, SC_CLOSE | 0x0002, 0);
    EXPECT_EQ(wnd.m_aDefaultSysCommands.size(), 1u) << "the close command is not passed on";
    // The close goes out as a WM_CLOSE with wParam 0.
    EXPECT_EQ(wnd.m_aCloseParams, std::vector<WPARAM>{ 0 });
    EXPECT_EQ(wnd.GetHWND(), nullptr) << "the close was sent, and the window is gone";
}

TEST_F(WindowImplBaseTest, AnObjectDestroyedBeforeItsWindowTakesTheWindowWithIt)
{
    CSkinTestWnd* pWnd = new CSkinTestWnd(L"main.xml");
    ASSERT_TRUE(pWnd->Create());
    const HWND hWnd = *pWnd;
    // A WM_QUIT ends the modal loop with 0, while the window stays.
    const UINT nResult = pWnd->ShowModalAndDo({ [](CSkinTestWnd&) { ::PostQuitMessage(5); } });
    EXPECT_EQ(nResult, 0u);
    ASSERT_TRUE(::IsWindow(hWnd)) << "the loop ended on the quit, not on the window";
    // Deleting the object destroys its window.
    delete pWnd;
    EXPECT_FALSE(::IsWindow(hWnd));
    // The quit the loop posted again for an outer loop.
    MSG msg = {};
    // The loop put the quit back in the queue, keeping its code of 5.
    EXPECT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

// The skin program of the main job: a normal run ends with the result of its own
// Close(0); a skin the archive does not hold shows the fatal message, and the
// process ends with 1 once it is dismissed.
TEST(SkinnedWindowProgram, RunsItsSkinAndEndsOnTheFatalMessageWithoutOne)
{
    wchar_t szPath[MAX_PATH] = L"";
    const DWORD nLength = ::GetModuleFileNameW(NULL, szPath, MAX_PATH);
    ASSERT_TRUE(nLength > 0 && nLength < MAX_PATH);
    std::wstring sExe(szPath);
    // The demo executable is expected in the same folder as the test binary.
    sExe = sExe.substr(0, sExe.find_last_of(L"\\/") + 1) + L"skinned_window_demo.exe";
    ASSERT_NE(::GetFileAttributesW(sExe.c_str()), INVALID_FILE_ATTRIBUTES) << "skinned_window_demo.exe beside the test";

    // The leading space separates the arguments from the quoted program path. The first case ends
    // normally with 0; the second asks for a skin the archive lacks and ends with 1.
    struct { const wchar_t* args; DWORD exitCode; } cases[] = {
        { L" 200", 0 },
        { L" 60000 missing.xml", 1 },
    };
    for (const auto& c : cases) {
        std::wstring sCommandLine = L"\"" + sExe + L"\"" + c.args;
        STARTUPINFOW si = { sizeof(si) };
        PROCESS_INFORMATION pi = {};
        // Passed as a writable buffer because CreateProcessW may modify the command line.
        ASSERT_TRUE(::CreateProcessW(sExe.c_str(), &sCommandLine[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
        if (c.exitCode == 1) {
            // The process cannot end until its fatal message box is answered, so it is answered
            // here and its text checked.
            EXPECT_EQ(SkinLibTest::AnswerFatalSkinBox(pi.dwProcessId), L"加载资源文件失败");
        }
        EXPECT_EQ(::WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
        DWORD dwExitCode = 0;
        EXPECT_TRUE(::GetExitCodeProcess(pi.hProcess, &dwExitCode));
        EXPECT_EQ(dwExitCode, c.exitCode) << c.args;
        // Kills a process that is still running so that it does not outlive the test.
        if (dwExitCode == STILL_ACTIVE) ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
}

TEST_F(SelfDeletingWindowTest, DestroyedByItsClickHandler)
{
    // The click lands on the button that fills the window, and its click handler destroys the
    // window.
    PostClick(m_hWnd, kOnButton);
    ExpectOneFinalMessageAfterTheHandler();
}

TEST_F(SelfDeletingWindowTest, DestroyedByAControlTimer)
{
    // A 10 ms timer on the root, whose event handler destroys the window.
    ASSERT_TRUE(m_pWnd->Manager().SetTimer(m_pWnd->Manager().GetRoot(), 1, 10));
    ExpectOneFinalMessageAfterTheHandler();
}

// A window that filters its own manager's messages hears the key inside its
// procedure, from the manager's message filters.
TEST_F(SelfDeletingWindowTest, DestroyedByAMessageFilter)
{
    // Moves the window from the pre-message filters to the message filters, so the key is handled
    // inside its procedure.
    m_pWnd->Manager().RemovePreMessageFilter(m_pWnd);
    m_pWnd->Manager().AddMessageFilter(m_pWnd);
    PostKey(m_hWnd, VK_ESCAPE);
    ExpectOneFinalMessageAfterTheHandler();
}

// Before the key reaches the window's procedure, as the loop's translation
// hands it to the pre-message filters.
TEST_F(SelfDeletingWindowTest, DestroyedByItsDefaultKeyHandler)
{
    // Escape goes to the default key handler, which destroys the window.
    PostKey(m_hWnd, VK_ESCAPE);
    ExpectOneFinalMessageAfterTheHandler();
}

TEST_F(SelfDeletingWindowTest, DestroyedByAnotherWindowDuringAModalLoopOfItsClickHandler)
{
    m_pWnd->m_hook = [this] {
        CSkinTestWnd dialog(L"main.xml");
        ASSERT_TRUE(dialog.Create());
        // The dialog's action destroys the self-deleting window while that window's click handler
        // is still running the nested loop, then closes the dialog.
        dialog.ShowModalAndDo({ [this](CSkinTestWnd& d) { DestroyFromHandler(); d.Close(0); } });
    };
    PostClick(m_hWnd, kOnButton);
    ExpectOneFinalMessageAfterTheHandler();
}
