// What screen readers learn of the controls: the system's own description of
// each, with two corrections. A pixel toggle has the role of a check box that
// is checked while the toggle is on, as a push-like check box reports itself
// (an owner-drawn button alone would be a push button that is never on). A
// control given a name of its own for screen readers ("Inc, Segment 3") says
// that name instead of its text.

#include "forwardingaccessible.h"
#include "win32frontend.h"

#include <commctrl.h>

#include <map>
#include <string>

namespace {

// oleacc.dll and oleaut32.dll are loaded when a screen reader first asks, so
// that the program imports nothing beyond the DLLs every Windows has.
using CreateStdAccessibleObjectProc = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
using LresultFromObjectProc = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringProc = BSTR(WINAPI *)(const OLECHAR *);
CreateStdAccessibleObjectProc CreateStandardObject = nullptr;
LresultFromObjectProc ResultFromObject = nullptr;
SysAllocStringProc AllocateString = nullptr;

bool LoadAccessibility()
{
    static const bool loaded = [] {
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        if (!oleacc)
            return false;
        FindFunction(oleacc, "CreateStdAccessibleObject", CreateStandardObject);
        FindFunction(oleacc, "LresultFromObject", ResultFromObject);
        if (HMODULE oleaut = LoadLibraryW(L"oleaut32.dll"))
            FindFunction(oleaut, "SysAllocString", AllocateString);
        return CreateStandardObject && ResultFromObject && AllocateString;
    }();
    return loaded;
}

bool IsSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The names given to controls, by control.
std::map<HWND, std::wstring> AccessibleNames;

// The system's object but for a toggle's own role and state and a named
// control's name.
class ControlAccessible final : public ForwardingAccessible {
public:
    ControlAccessible(HWND control, IAccessible *standard)
        : ForwardingAccessible(standard), control(control), toggle(IsPixelToggle(control))
    {
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (!toggle || !IsSelf(child) || !role)
            return standard->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_CHECKBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        const HRESULT result = standard->get_accState(child, state);
        if (toggle && SUCCEEDED(result) && IsSelf(child) && state && state->vt == VT_I4 && PixelToggleOn(control))
            state->lVal |= STATE_SYSTEM_CHECKED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        const auto given = AccessibleNames.find(control);
        if (given == AccessibleNames.end() || !IsSelf(child) || !name)
            return standard->get_accName(child, name);
        *name = ScreenReaderText(given->second);
        return *name ? S_OK : E_OUTOFMEMORY;
    }

private:
    HWND control;
    bool toggle;
};

// A named control answers screen readers itself: names set through the
// system's IAccPropServices would do on Windows, but Wine does not implement
// it.
LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        if (const LRESULT object = ControlAccessibleObject(control, wParam))
            return object;
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

IAccessible *StandardClientObject(HWND window)
{
    IAccessible *standard = nullptr;
    if (!LoadAccessibility()
        || FAILED(CreateStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard))))
        return nullptr;
    return standard;
}

BSTR ScreenReaderText(const std::wstring &text)
{
    return LoadAccessibility() ? AllocateString(text.c_str()) : nullptr;
}

LRESULT AnswerWithObject(IAccessible *object, WPARAM wParam)
{
    const LRESULT result = ResultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result < 0 ? 0 : result;
}

void GiveAccessibleName(HWND control, std::string_view name)
{
    AccessibleNames[control] = WideOf(name);
    SetWindowSubclass(control, NamedControlProc, 0, 0);
}

LRESULT ControlAccessibleObject(HWND control, WPARAM wParam)
{
    IAccessible *standard = StandardClientObject(control);
    return standard ? AnswerWithObject(new ControlAccessible(control, standard), wParam) : 0;
}
