#pragma once
// What the paint manager's source files share and nobody else uses:
//   TimerEntry       one control timer on a Win32 timer of the window
//   FINDSHORTCUT     data of the Alt+character search
//   CurrentKeyState  the MK_* word of the keyboard as it stands
//   MakeEventAt, MakeEvent, MakeKeyEvent  the one place a tagTEventUI is filled in
//   FilterThrough    asks a list of message filters
//   RemoveFirst, RemoveAll  list helpers for the registration lists
//   CDispatchScope   counts the manager's dispatches under way

#include <windows.h>

#include "core/ControlGuard.h"
#include "core/PaintManagerUI.h"
#include "core/StdPtrArray.h"

namespace SkinLib {

// One control timer, multiplexed onto a Win32 timer of the paint window.
struct TimerEntry
{
    CControlUI* pSender;
    UINT nLocalID;
    HWND hWnd;
    UINT uWinTimer;
    bool bKilled;
};

struct FINDSHORTCUT
{
    wchar_t ch;
    bool bPickNext;
};

// The MK_* set has no bit for Alt; events carry it here.
const WORD kModifierAlt = 0x20;

inline WORD CurrentKeyState()
{
    WORD wState = 0;
    if (::GetKeyState(VK_CONTROL) < 0) wState |= MK_CONTROL;
    if (::GetKeyState(VK_RBUTTON) < 0) wState |= MK_RBUTTON;
    if (::GetKeyState(VK_LBUTTON) < 0) wState |= MK_LBUTTON;
    if (::GetKeyState(VK_SHIFT) < 0) wState |= MK_SHIFT;
    if (::GetKeyState(VK_MENU) < 0) wState |= kModifierAlt;
    return wState;
}

// A zero-filled event made at dwTickTime; the fields a kind leaves out stay 0.
inline tagTEventUI MakeEventAt(DWORD dwTickTime, int nType, CControlUI* pSender, POINT ptMouse = POINT{0, 0},
                               WORD wKeyState = 0, WPARAM wParam = 0, LPARAM lParam = 0, wchar_t chKey = 0)
{
    tagTEventUI event = {};
    event.nEventType = nType;
    event.pSenderControl = pSender;
    event.dwTickTime = dwTickTime;
    event.ptMousePos = ptMouse;
    event.chKeyCode = chKey;
    event.wModifierKeys = wKeyState;
    event.wMsgParam = wParam;
    event.lMsgParam = lParam;
    return event;
}

// The same, made now.
inline tagTEventUI MakeEvent(int nType, CControlUI* pSender, POINT ptMouse = POINT{0, 0}, WORD wKeyState = 0,
                             WPARAM wParam = 0, LPARAM lParam = 0, wchar_t chKey = 0)
{
    return MakeEventAt(::GetTickCount(), nType, pSender, ptMouse, wKeyState, wParam, lParam, chKey);
}

// A key, character or system-key event: no sender, the key in the low word of wParam.
inline tagTEventUI MakeKeyEvent(int nType, POINT ptLastMouse, WPARAM wParam)
{
    return MakeEvent(nType, NULL, ptLastMouse, CurrentKeyState(), 0, 0, static_cast<wchar_t>(LOWORD(wParam)));
}

// Asks each filter of a list in order; the first that sets its flag consumes the message.
inline bool FilterThrough(CDispatchList& aFilters, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lRes)
{
    return aFilters.FirstThat<IMessageFilterUI>([&](IMessageFilterUI* pFilter) {
        bool bHandled = false;
        const LRESULT lResult = pFilter->MessageHandler(uMsg, wParam, lParam, bHandled);
        if (bHandled) lRes = lResult;
        return bHandled;
    });
}

// Removes every entry equal to p; the lists may hold duplicates.
inline void RemoveAll(CStdPtrArray& aItems, const void* p)
{
    for (int i = aItems.GetSize() - 1; i >= 0; --i) {
        if (aItems[i] == p) aItems.Remove(i);
    }
}

inline bool RemoveFirst(CStdPtrArray& aItems, const void* p)
{
    int iIndex = aItems.Find(p);
    return iIndex >= 0 && aItems.Remove(iIndex);
}

// Open while the manager runs handlers: a window message, a notification, a
// change of focus, a translation before dispatch. A handler may run a modal
// loop, whose messages nest further scopes; controls removed meanwhile wait
// for their deletion until the outermost scope has ended, since code of theirs
// may still be on the stack below it.
class CDispatchScope
{
public:
    explicit CDispatchScope(CPaintManagerUI* pManager) : m_pManager(pManager) { ++m_pManager->m_nDispatchDepth; }
    CDispatchScope(const CDispatchScope&) = delete;
    CDispatchScope& operator=(const CDispatchScope&) = delete;
    ~CDispatchScope()
    {
        if (--m_pManager->m_nDispatchDepth > 0 || !m_pManager->m_bCleanupDeferred) return;
        // Not deleted here: the code that opened the scope goes on with them.
        m_pManager->m_bCleanupDeferred = false;
        m_pManager->PostDelayedCleanup();
    }

private:
    CPaintManagerUI* m_pManager;
};

} // namespace SkinLib
