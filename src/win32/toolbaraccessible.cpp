// What screen readers learn of the toolbar: one push button for each of its
// buttons, with the label as its name, the tooltip (with the key) as its
// description and the key as its keyboard shortcut, and a separator. Wine's
// own description of a toolbar shows none of its buttons, so the toolbar
// answers for them itself, from the toolbar's table, and passes everything
// about the toolbar as a whole to the system's description.

#include "../shell/toolbar.h"
#include "forwardingaccessible.h"
#include "win32frontend.h"

#include <commctrl.h>

namespace {

// The place in ToolbarEntries of a child id (1 for the first place); -1 for
// the toolbar itself or any other id.
int PlaceOf(const VARIANT &child)
{
    if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > LONG(ToolbarEntries.size()))
        return -1;
    return int(child.lVal - 1);
}

// A text for a screen reader; S_FALSE for none.
HRESULT Text(const std::string &text, BSTR *answer)
{
    if (!answer)
        return E_POINTER;
    *answer = nullptr;
    if (text.empty())
        return S_FALSE;
    *answer = ScreenReaderText(WideOf(text));
    return *answer ? S_OK : E_OUTOFMEMORY;
}

// A number for a screen reader: a role or a state.
HRESULT Number(LONG number, VARIANT *answer)
{
    if (!answer)
        return E_POINTER;
    answer->vt = VT_I4;
    answer->lVal = number;
    return S_OK;
}

class ToolbarAccessible final : public ForwardingAccessible {
public:
    using ForwardingAccessible::ForwardingAccessible;

    // The buttons, child ids 1 to the table's size in screen order.
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        if (!count)
            return E_POINTER;
        *count = LONG(ToolbarEntries.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        if (PlaceOf(child) < 0)
            return standard->get_accChild(child, object);
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return S_FALSE; // a simple element, answered here by its child id
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        const int place = PlaceOf(child);
        return place < 0 ? standard->get_accName(child, name) : Text(std::string(ToolbarEntries[place].label), name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *text) override
    {
        const int place = PlaceOf(child);
        return place < 0 ? standard->get_accDescription(child, text) : Text(ToolbarToolTip(ToolbarEntries[place]), text);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        const int place = PlaceOf(child);
        return place < 0 ? standard->get_accKeyboardShortcut(child, shortcut)
                         : Text(CommandKeyText(ToolbarEntries[place].key), shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        const int place = PlaceOf(child);
        if (place < 0)
            return standard->get_accRole(child, role);
        return Number(ToolbarEntries[place].commandId == SeparatorId ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_PUSHBUTTON,
                      role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        const int place = PlaceOf(child);
        if (place < 0)
            return standard->get_accState(child, state);
        LONG flags = ToolbarEntries[place].commandId == SeparatorId ? 0 : STATE_SYSTEM_FOCUSABLE;
        if (ToolbarPlaceWithFocus() == place)
            flags |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
        return Number(flags, state);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        const int place = PlaceOf(child);
        if (place < 0)
            return standard->get_accDefaultAction(child, action);
        return Text(ToolbarEntries[place].commandId == SeparatorId ? "" : "Drücken", action);
    }
    // Later, as a click: a screen reader asks from another process and must
    // not wait for a dialog the command opens.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const int place = PlaceOf(child);
        if (place < 0)
            return standard->accDoDefaultAction(child);
        if (ToolbarEntries[place].commandId == SeparatorId)
            return DISP_E_MEMBERNOTFOUND;
        PostMessageW(MainHwnd, WM_COMMAND, MAKEWPARAM(ToolbarEntries[place].commandId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Toolbar));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        const int place = PlaceOf(child);
        if (place < 0)
            return standard->accLocation(left, top, width, height, child);
        RECT button{};
        if (!left || !top || !width || !height)
            return E_POINTER;
        if (!SendMessageW(Toolbar, TB_GETITEMRECT, WPARAM(place), reinterpret_cast<LPARAM>(&button)))
            return E_FAIL;
        MapWindowPoints(Toolbar, HWND_DESKTOP, reinterpret_cast<POINT *>(&button), 2);
        *left = button.left;
        *top = button.top;
        *width = button.right - button.left;
        *height = button.bottom - button.top;
        return S_OK;
    }
};

LRESULT CALLBACK ToolbarProc(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        if (IAccessible *standard = StandardClientObject(toolbar))
            if (const LRESULT object = AnswerWithObject(new ToolbarAccessible(standard), wParam))
                return object;
    return DefSubclassProc(toolbar, message, wParam, lParam);
}

} // namespace

void AnswerScreenReadersForToolbar()
{
    SetWindowSubclass(Toolbar, ToolbarProc, 0, 0);
}
