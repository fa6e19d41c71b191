// What screen readers learn of a pixel toggle: the system's own description
// of its button (name, place, focus, default action), but with the role of a
// check box that is checked while the toggle is on, as a push-like check box
// reports itself. An owner-drawn button alone would be a push button that is
// never on.

#include "forwardingaccessible.h"
#include "win32frontend.h"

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

// The system's object but for the toggle's own role and state.
class ToggleAccessible final : public ForwardingAccessible {
public:
    ToggleAccessible(HWND toggle, IAccessible *standard) : ForwardingAccessible(standard), toggle(toggle) {}

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        if (!IsSelf(child) || !role)
            return standard->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_CHECKBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        const HRESULT result = standard->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && state && state->vt == VT_I4 && PixelToggleOn(toggle))
            state->lVal |= STATE_SYSTEM_CHECKED;
        return result;
    }

private:
    HWND toggle;
};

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

LRESULT ToggleAccessibleObject(HWND toggle, WPARAM wParam)
{
    IAccessible *standard = StandardClientObject(toggle);
    return standard ? AnswerWithObject(new ToggleAccessible(toggle, standard), wParam) : 0;
}
