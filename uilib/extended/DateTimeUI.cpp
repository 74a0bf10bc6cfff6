// CDateTimeUI, the date-time control:
//   - construction, identity and the date's text
//   - the picker, which follows placement, visibility and enabling
//   - events
#include "extended/DateTimeUI.h"

#include <stdio.h>
#include <wchar.h>

#include <new>

#include "extended/DateTimeWnd.h"

namespace SkinLib {

CDateTimeUI::CDateTimeUI()
    : m_sysTime(), m_nDTUpdateFlag(DT_UPDATE), m_bReadOnly(false), m_Popup(*this, MakeWindow)
{
    ::GetLocalTime(&m_sysTime);
    // The flag starts at DT_UPDATE so that this call writes the current local date as text; it is
    // reset right after, so later UpdateText calls change nothing until the flag is set again.
    UpdateText();
    m_nDTUpdateFlag = DT_NONE;
}

const wchar_t* CDateTimeUI::GetClass() const
{
    return L"DateTimeUI";
}

void* CDateTimeUI::GetInterface(const wchar_t* pstrName)
{
    if (wcscmp(pstrName, L"DateTime") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

SYSTEMTIME& CDateTimeUI::GetTime()
{
    return m_sysTime;
}

// A null pointer is ignored; the time is copied but the shown text is not rebuilt, as that happens
// only in UpdateText.
void CDateTimeUI::SetTime(const SYSTEMTIME* pst)
{
    if (pst == NULL) return;
    m_sysTime = *pst;
    Invalidate();
}

void CDateTimeUI::SetReadOnly(bool bReadOnly)
{
    m_bReadOnly = bReadOnly;
    Invalidate();
}

bool CDateTimeUI::IsReadOnly() const
{
    return m_bReadOnly;
}

void CDateTimeUI::UpdateText()
{
    // Any flag other than DT_DELETE or DT_UPDATE leaves the text as it is.
    if (m_nDTUpdateFlag == DT_DELETE) {
        SetText(L"");
    }
    else if (m_nDTUpdateFlag == DT_UPDATE) {
        // The widest output, with every field at 65535, is 5 + 6 + 6 = 17 characters plus the
        // terminator, so 32 always fits.
        wchar_t szDate[32];
        ::swprintf(szDate, sizeof(szDate) / sizeof(szDate[0]), L"%4d-%02d-%02d", m_sysTime.wYear, m_sysTime.wMonth,
                   m_sysTime.wDay);
        SetText(szDate);
    }
}

// ---------------------------------------------------------------------------
// The picker

CNativePopupWnd* CDateTimeUI::MakeWindow(CNativePopup& popup)
{
    // Allocation failure yields NULL rather than an exception.
    return new (std::nothrow) CDateTimeWnd(popup);
}

void CDateTimeUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    // The popup is told of the new manager and parent before the label switches to them.
    m_Popup.OwnerMoves(pManager, pParent);
    CLabelUI::SetManager(pManager, pParent, bInit);
}

void CDateTimeUI::SetPos(RECT rc)
{
    CLabelUI::SetPos(rc);
    // Called after the label's SetPos, so the popup follows the new rectangle.
    m_Popup.FollowOwner();
}

void CDateTimeUI::SetVisible(bool bVisible)
{
    m_Popup.OwnerChanges([this, bVisible] { CLabelUI::SetVisible(bVisible); });
}

void CDateTimeUI::SetInternVisible(bool bVisible)
{
    m_Popup.OwnerChanges([this, bVisible] { CLabelUI::SetInternVisible(bVisible); });
}

void CDateTimeUI::SetEnabled(bool bEnable)
{
    CLabelUI::SetEnabled(bEnable);
    m_Popup.OwnerHiddenOrDisabled();
}

// ---------------------------------------------------------------------------
// Events

void CDateTimeUI::DoEvent(tagTEventUI& event)
{
    // The popup gets first claim on every event not passed on.
    if (PassOnMouseEvent(event) || m_Popup.DoEvent(event)) return;
    switch (event.nEventType) {
    case SKIN_EVT_MOUSEMOVE:
    case SKIN_EVT_MOUSELEAVE:
    case SKIN_EVT_MOUSEENTER:
    case SKIN_EVT_BUTTONUP:
    case SKIN_EVT_CONTEXTMENU:
        return;
    case SKIN_EVT_BUTTONDOWN:
    case SKIN_EVT_RBUTTONDOWN:
    case SKIN_EVT_DBLCLICK:
        if (!IsEnabled() || m_pManager == NULL) return;
        // The press belongs to the picker from here on.
        m_pManager->ReleaseCapture();
        // With the picker open, a press reloads the date into it; with it closed, it opens only
        // when the control already has the focus.
        if (m_Popup.GetWindow() != NULL) static_cast<CDateTimeWnd*>(m_Popup.GetWindow())->LoadDate();
        else if (IsFocused()) m_Popup.Open();
        return;
    default:
        break;
    }
    // Keys and everything else fall through to the label.
    CLabelUI::DoEvent(event);
}

} // namespace SkinLib
