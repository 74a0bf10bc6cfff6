#pragma once

#include "core/PaintManagerUI.h"

namespace SkinLib {

// Holds a control across the handlers that a dispatch, a notification or a
// change of focus runs: a handler may take the control out of its window or
// delete it, and the manager's ReapObjects then clears the guard, so the code
// holding it stops rather than touch what was taken away. Without a manager
// nothing can take the control out of a window, and the guard keeps it.
class CControlGuard
{
public:
    // Guards live on the stack, so they come and go in nested order: a chain through the stack.
    CControlGuard(CPaintManagerUI* pManager, CControlUI* pControl)
        : m_pManager(pManager), m_pControl(pControl), m_pOuter(NULL)
    {
        if (m_pManager == NULL) return;
        m_pOuter = m_pManager->m_pControlGuards;
        // The chain holds the address of a local on purpose: the destructor unlinks it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
        m_pManager->m_pControlGuards = this;
#pragma GCC diagnostic pop
    }
    CControlGuard(const CControlGuard&) = delete;
    CControlGuard& operator=(const CControlGuard&) = delete;
    ~CControlGuard()
    {
        if (m_pManager != NULL) m_pManager->m_pControlGuards = m_pOuter;
    }

    CControlUI* Get() const { return m_pControl; }
    operator CControlUI*() const { return m_pControl; }
    CControlUI* operator->() const { return m_pControl; }

    // Called by ReapObjects for every guard while a control leaves the window or is destroyed.
    static void Reap(CPaintManagerUI* pManager, CControlUI* pControl)
    {
        for (CControlGuard* pGuard = pManager->m_pControlGuards; pGuard != NULL; pGuard = pGuard->m_pOuter) {
            if (pGuard->m_pControl == pControl) pGuard->m_pControl = NULL;
        }
    }

private:
    CPaintManagerUI* m_pManager;
    CControlUI* m_pControl;
    CControlGuard* m_pOuter;
};

} // namespace SkinLib
