/*
 * Keeps receivers in a pointer array, and each walk on the stack links itself into a chain from
 * the list. During a walk, a removal empties its slot instead of shifting later entries. The
 * outermost walk's destructor then compacts the array, and the list's destructor marks every live
 * walk as orphaned.
 */
#include "core/DispatchList.h"

namespace SkinLib {

CDispatchList::CDispatchList() : m_pWalk(nullptr)
{
}

CDispatchList::~CDispatchList()
{
    // IsListGone then answers true for each walk under way, and its destructor touches nothing.
    for (CWalk* pWalk = m_pWalk; pWalk != nullptr; pWalk = pWalk->m_pOuter) pWalk->m_pList = nullptr;
}

// A null entry would read as the gap of a removed one.
bool CDispatchList::Add(void* pData)
{
    return pData != nullptr && m_aItems.Add(pData);
}

bool CDispatchList::RemoveAt(int iIndex)
{
    if (GetAt(iIndex) == nullptr) return false;
    if (m_pWalk == nullptr) return m_aItems.Remove(iIndex);
    // Only the outermost walk closes the gaps, since an outer walk still indexes the slots: if it
    // stands at 2 and index 1 is emptied, it goes on at 3.
    CWalk* pOutermost = m_pWalk;
    while (pOutermost->m_pOuter != nullptr) pOutermost = pOutermost->m_pOuter;
    pOutermost->m_bGaps = true;
    return m_aItems.SetAt(iIndex, nullptr);
}

bool CDispatchList::Remove(const void* pData)
{
    return pData != nullptr && RemoveAt(m_aItems.Find(pData));
}

int CDispatchList::GetSize() const
{
    return m_aItems.GetSize();
}

void* CDispatchList::GetAt(int iIndex) const
{
    return m_aItems.GetAt(iIndex);
}

bool CDispatchList::IsWalking() const
{
    return m_pWalk != nullptr;
}

CDispatchList::CWalk::CWalk(CDispatchList& list) : m_pList(&list), m_pOuter(list.m_pWalk), m_bGaps(false)
{
    // The chain holds the address of a local on purpose: the destructor unlinks it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
    list.m_pWalk = this;
#pragma GCC diagnostic pop
}

CDispatchList::CWalk::~CWalk()
{
    // The list was deleted mid-walk, so there is nothing to unlink or compact.
    if (m_pList == nullptr) return;
    m_pList->m_pWalk = m_pOuter;
    if (!m_bGaps) return;
    CStdPtrArray& aItems = m_pList->m_aItems;
    // Going backwards, a removal never moves an index that is still to be checked.
    for (int i = aItems.GetSize() - 1; i >= 0; i--) {
        if (aItems[i] == nullptr) aItems.Remove(i);
    }
}

} // namespace SkinLib
