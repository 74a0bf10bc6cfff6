// CEditUI, the edit control:
//   - construction and destruction, identity and flags
//   - the native window
//   - text, placement, visibility and enabling, which the native window follows
//   - events
//   - skin attributes and settings
//   - painting: state images and the (masked) text
#include "controls/EditUI.h"

#include <wchar.h>

#include <new>

#include "controls/EditWnd.h"
#include "core/AttributeValue.h"
#include "core/ControlGuard.h"
#include "core/RenderEngine.h"

namespace SkinLib {

namespace {

// The default mask character; the constructor stores it as m_cPasswordChar, which the native
// window and PaintText both use when password mode is on.
const wchar_t kBlackCircle = L'\x25CF';

} // namespace

// m_Popup is handed MakeWindow, which it calls to create the native window; the edit starts with a
// 255-character limit, password mode off and no hot, focused or disabled bits in m_uButtonState.
CEditUI::CEditUI()
    : m_Popup(*this, MakeWindow), m_uMaxChar(255), m_bReadOnly(false), m_bPasswordMode(false),
      m_cPasswordChar(kBlackCircle), m_uButtonState(0), m_dwNativeEditBkColor(0xFFFFFFFF), m_iWindowStyls(0)
{
    // These run after the base constructors, so the 4/3 text inset and the opaque white background
    // replace whatever CLabelUI and CControlUI set.
    m_rcTextPadding = RECT{4, 3, 4, 3};
    m_dwBackColor = 0xFFFFFFFF;
}

// Both text buffers are wiped with SecureEmpty before the strings are destroyed, so typed text, a
// password included, is not left in released memory.
CEditUI::~CEditUI()
{
    m_sText.SecureEmpty();
    m_sTextValue.SecureEmpty();
}

const wchar_t* CEditUI::GetClass() const
{
    return L"EditUI";
}

void* CEditUI::GetInterface(const wchar_t* pstrName)
{
    // Only the name "Edit" answers with this object; any other name is passed to CLabelUI.
    if (wcscmp(pstrName, L"Edit") == 0) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CEditUI::GetControlFlags() const
{
    // An enabled edit is a tab stop and sets its own cursor (the I-beam in DoEvent); a disabled
    // one reports just what CLabelUI reports.
    return IsEnabled() ? CTLFLAG_TABSTOP | CTLFLAG_SETCURSOR : CLabelUI::GetControlFlags();
}

// ---------------------------------------------------------------------------
// The native window

CNativePopupWnd* CEditUI::MakeWindow(CNativePopup& popup)
{
    // With nothrow a failed allocation returns null to m_Popup instead of throwing.
    return new (std::nothrow) CEditWnd(popup);
}

// ---------------------------------------------------------------------------
// Text, placement, visibility and enabling

void CEditUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    // The popup hears of the new manager and parent before CLabelUI::SetManager stores them.
    m_Popup.OwnerMoves(pManager, pParent);
    CLabelUI::SetManager(pManager, pParent, bInit);
}

void CEditUI::SetText(const wchar_t* pstrText)
{
    if (pstrText == NULL) pstrText = L"";
    // ModeText picks the buffer being edited; equal text returns early, with no wipe, no window
    // update and no repaint.
    CSkinString& sText = ModeText();
    if (sText == pstrText) return;
    // A copy first: the new text may lie in the storage about to be wiped.
    CSkinString sNew(pstrText);
    sText.SecureEmpty();
    sText = sNew;
    // The open window reports the change with "textchanged", whose handler
    // may take the edit away.
    CControlGuard self(m_pManager, this);
    // Only an open native window is sent the text, and that may raise "textchanged".
    if (m_Popup.GetWindow() != NULL) static_cast<CEditWnd*>(m_Popup.GetWindow())->ReplaceText(sNew);
    sNew.SecureEmpty();
    // The guard reports null when a handler removed the edit, so a removed control is not
    // invalidated.
    if (self != NULL) Invalidate();
}

void CEditUI::SetPos(RECT rc)
{
    CLabelUI::SetPos(rc);
    // The base class places m_rcItem first; the popup then moves its native window to follow.
    m_Popup.FollowOwner();
}

void CEditUI::SetVisible(bool bVisible)
{
    // The base change runs inside OwnerChanges, which lets the popup act on the native window
    // around it.
    m_Popup.OwnerChanges([this, bVisible] { CLabelUI::SetVisible(bVisible); });
}

void CEditUI::SetInternVisible(bool bVisible)
{
    m_Popup.OwnerChanges([this, bVisible] { CLabelUI::SetInternVisible(bVisible); });
}

void CEditUI::SetEnabled(bool bEnable)
{
    CLabelUI::SetEnabled(bEnable);
    // Disabling clears the hot bit with the rest of m_uButtonState and tells the popup, which may
    // close its window.
    if (IsEnabled()) return;
    m_uButtonState = 0;
    m_Popup.OwnerHiddenOrDisabled();
}

// ---------------------------------------------------------------------------
// Events

void CEditUI::DoEvent(tagTEventUI& event)
{
    // A mouse-disabled edit hands mouse events to its parent, and events the popup handles stop
    // here; only the rest are sorted below.
    if (PassOnMouseEvent(event) || m_Popup.DoEvent(event)) return;
    switch (event.nEventType) {
    case SKIN_EVT_SETCURSOR:
        if (!IsEnabled()) break;
        ::SetCursor(::LoadCursorW(NULL, IDC_IBEAM));
        return;
    case SKIN_EVT_MOUSEMOVE:
    case SKIN_EVT_BUTTONUP:
    case SKIN_EVT_CONTEXTMENU:
        // Swallowed here, so CLabelUI never receives them.
        return;
    case SKIN_EVT_MOUSELEAVE:
    case SKIN_EVT_MOUSEENTER:
        FollowMouseHot(event, m_uButtonState);
        return;
    case SKIN_EVT_BUTTONDOWN:
    case SKIN_EVT_RBUTTONDOWN:
    case SKIN_EVT_DBLCLICK: {
        if (!IsEnabled() || m_pManager == NULL) return;
        // The press belongs to the native window from here on.
        m_pManager->ReleaseCapture();
        // A press on an already focused edit without a window opens one; a press outside m_rcItem
        // then stops without selecting anything.
        if (IsFocused() && m_Popup.GetHWND() == NULL) {
            m_Popup.Open();
            if (!::PtInRect(&m_rcItem, event.ptMousePos)) return;
        }
        const HWND hWnd = m_Popup.GetHWND();
        if (hWnd == NULL) return;
        // Every press selects all the text: for five characters EM_SETSEL gets 0 and 5; an empty
        // text, or a failed length query giving 0, uses 1 as the end.
        const int cch = ::GetWindowTextLengthW(hWnd);
        ::SendMessageW(hWnd, EM_SETSEL, 0, cch > 0 ? cch : 1);
        return;
    }
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

// ---------------------------------------------------------------------------
// Skin attributes and settings

void CEditUI::SetAttribute(const wchar_t* pstrName, const wchar_t* pstrValue)
{
    // A null name is ignored and a null value read as empty; names not listed below go to
    // CLabelUI.
    if (pstrName == NULL) return;
    if (pstrValue == NULL) pstrValue = L"";
    auto is = [pstrName](const wchar_t* pstrWord) { return wcscmp(pstrName, pstrWord) == 0; };
    if (is(L"readonly")) SetReadOnly(ParseBoolValue(pstrValue));
    else if (is(L"numberonly")) SetNumberOnly(ParseBoolValue(pstrValue));
    else if (is(L"password")) SetPasswordMode(ParseBoolValue(pstrValue));
    else if (is(L"maxchar")) SetMaxChar(static_cast<UINT>(ParseIntValue(pstrValue)));
    else if (is(L"normalimage")) SetNormalImage(pstrValue);
    else if (is(L"hotimage")) SetHotImage(pstrValue);
    else if (is(L"focusedimage")) SetFocusedImage(pstrValue);
    else if (is(L"disabledimage")) SetDisabledImage(pstrValue);
    else if (is(L"nativebkcolor")) SetNativeEditBkColor(ParseColorValue(pstrValue));
    else CLabelUI::SetAttribute(pstrName, pstrValue);
}

SIZE CEditUI::EstimateSize(SIZE szAvailable)
{
    return EstimateLineSize(szAvailable, 6);
}

void CEditUI::SetMaxChar(UINT uMax)
{
    m_uMaxChar = uMax;
    // Only an open window is told; the stored value is what GetMaxChar returns either way.
    if (m_Popup.GetHWND() != NULL) ::SendMessageW(m_Popup.GetHWND(), EM_LIMITTEXT, m_uMaxChar, 0);
}

UINT CEditUI::GetMaxChar() const
{
    return m_uMaxChar;
}

void CEditUI::SetReadOnly(bool bReadOnly)
{
    // An unchanged value returns before any message or repaint.
    if (m_bReadOnly == bReadOnly) return;
    m_bReadOnly = bReadOnly;
    if (m_Popup.GetHWND() != NULL) ::SendMessageW(m_Popup.GetHWND(), EM_SETREADONLY, m_bReadOnly, 0);
    Invalidate();
}

bool CEditUI::IsReadOnly() const
{
    return m_bReadOnly;
}

void CEditUI::SetNumberOnly(bool bNumberOnly)
{
    // Only the ES_NUMBER bit of m_iWindowStyls changes; unlike SetReadOnly, nothing is sent to an
    // open window.
    if (bNumberOnly) m_iWindowStyls |= ES_NUMBER;
    else m_iWindowStyls &= ~ES_NUMBER;
}

bool CEditUI::IsNumberOnly() const
{
    return (m_iWindowStyls & ES_NUMBER) != 0;
}

int CEditUI::GetWindowStyls() const
{
    return m_iWindowStyls;
}

void CEditUI::SetPasswordMode(bool bPasswordMode)
{
    if (m_bPasswordMode == bPasswordMode) return;
    m_bPasswordMode = bPasswordMode;
    // An open native window follows at once: a PIN must not stay readable
    // there until the next opening.
    if (m_Popup.GetHWND() != NULL) {
        ::SendMessageW(m_Popup.GetHWND(), EM_SETPASSWORDCHAR, m_bPasswordMode ? m_cPasswordChar : 0, 0);
        ::InvalidateRect(m_Popup.GetHWND(), NULL, TRUE);
    }
    Invalidate();
}

bool CEditUI::IsPasswordMode() const
{
    return m_bPasswordMode;
}

void CEditUI::SetPasswordChar(wchar_t cPasswordChar)
{
    // A null character is refused, so this cannot turn masking off; only an open window already in
    // password mode is sent the new character.
    if (cPasswordChar == L'\0' || m_cPasswordChar == cPasswordChar) return;
    m_cPasswordChar = cPasswordChar;
    if (m_Popup.GetHWND() != NULL && m_bPasswordMode) {
        ::SendMessageW(m_Popup.GetHWND(), EM_SETPASSWORDCHAR, m_cPasswordChar, 0);
        ::InvalidateRect(m_Popup.GetHWND(), NULL, TRUE);
    }
    Invalidate();
}

wchar_t CEditUI::GetPasswordChar() const
{
    return m_cPasswordChar;
}

const wchar_t* CEditUI::GetNormalImage() const { return m_sNormalImage; }
// SetStateImage stores the description and repaints; the other three setters do the same for their
// states.
void CEditUI::SetNormalImage(const wchar_t* pStrImage) { SetStateImage(m_sNormalImage, pStrImage); }
const wchar_t* CEditUI::GetHotImage() const { return m_sHotImage; }
void CEditUI::SetHotImage(const wchar_t* pStrImage) { SetStateImage(m_sHotImage, pStrImage); }
const wchar_t* CEditUI::GetFocusedImage() const { return m_sFocusedImage; }
void CEditUI::SetFocusedImage(const wchar_t* pStrImage) { SetStateImage(m_sFocusedImage, pStrImage); }
const wchar_t* CEditUI::GetDisabledImage() const { return m_sDisabledImage; }
void CEditUI::SetDisabledImage(const wchar_t* pStrImage) { SetStateImage(m_sDisabledImage, pStrImage); }

void CEditUI::SetNativeEditBkColor(DWORD dwBkColor)
{
    // Only stored; nothing here repaints or reaches an open window.
    m_dwNativeEditBkColor = dwBkColor;
}

DWORD CEditUI::GetNativeEditBkColor() const
{
    return m_dwNativeEditBkColor;
}

void CEditUI::SetSel(long nStartChar, long nEndChar)
{
    if (m_Popup.GetHWND() != NULL) ::SendMessageW(m_Popup.GetHWND(), EM_SETSEL, nStartChar, nEndChar);
}

void CEditUI::SetSelAll()
{
    // Under EM_SETSEL a start of 0 and an end of -1 select the whole text; without a window SetSel
    // does nothing.
    SetSel(0, -1);
}

void CEditUI::SetReplaceSel(const wchar_t* lpszReplace)
{
    // Without a native window nothing is replaced; FALSE tells the edit the replacement cannot be
    // undone.
    if (m_Popup.GetHWND() == NULL) return;
    ::SendMessageW(m_Popup.GetHWND(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lpszReplace));
}

// ---------------------------------------------------------------------------
// Painting

void CEditUI::PaintStatusImage(HDC hDC)
{
    // Disabled wins over focused, focused over hot; with no such bit, or when that state's image
    // fails, the normal image is drawn, and a failed image is emptied so it is tried once.
    m_uButtonState = RefreshPaintState(m_uButtonState);
    CSkinString* pState = (m_uButtonState & CTLSTATE_DISABLED) != 0 ? &m_sDisabledImage
                          : (m_uButtonState & CTLSTATE_FOCUSED) != 0 ? &m_sFocusedImage
                          : (m_uButtonState & CTLSTATE_HOT) != 0 ? &m_sHotImage
                                                                 : NULL;
    if (pState != NULL && DrawImageOnce(hDC, *pState)) return;
    DrawImageOnce(hDC, m_sNormalImage);
}

void CEditUI::PaintText(HDC hDC)
{
    UseDefaultTextColors();
    const CSkinString& sText = ModeText();
    // An empty text draws nothing, after the default colours are set.
    if (sText.IsEmpty()) return;
    CSkinString sMasked;
    if (m_bPasswordMode) {
        // One mask character per character: a surrogate pair counts once,
        // also where CharNextW steps by code unit.
        for (const wchar_t* p = sText; *p != L'\0';) {
            p = ::CharNextW(p);
            // CharNextW may stop on the low half of a surrogate pair, so it is stepped over: for
            // "a" and one pair, p goes to the high half, then to the low half, then past it,
            // giving two mask characters.
            if (IS_LOW_SURROGATE(*p) && IS_HIGH_SURROGATE(p[-1])) p++;
            sMasked += m_cPasswordChar;
        }
    }
    RECT rcText = GetTextRect();
    // DT_SINGLELINE is always added, whatever m_uTextStyle holds.
    CRenderEngine::DrawTextW(hDC, m_pManager, rcText, m_bPasswordMode ? sMasked.GetData() : sText.GetData(),
                             GetStateTextColor(), m_iFont, m_uTextStyle | DT_SINGLELINE);
}

} // namespace SkinLib
