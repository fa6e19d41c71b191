// What screen readers learn of the controls: the system's own description of
// each, with two corrections. A pixel toggle has the role of a check box that
// is checked while the toggle is on, as a push-like check box reports itself
// (an owner-drawn button alone would be a push button that is never on). A
// control given a name of its own for screen readers ("Inc, Segment 3") says
// that name instead of its text.

#include "win32frontend.h"

#include <commctrl.h>
#include <oleacc.h>

#include <map>
#include <string>

namespace {

// oleacc.dll and oleaut32.dll (for the names' strings) are loaded when a
// screen reader first asks, so that the program imports nothing beyond the
// DLLs every Windows has.
using CreateStdAccessibleObjectProc = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
using LresultFromObjectProc = LRESULT(WINAPI *)(REFIID, WPARAM, LPUNKNOWN);
using SysAllocStringProc = BSTR(WINAPI *)(const OLECHAR *);
// The three entry points stay null until LoadAccessibility fills them; the code below calls
// through them only after LoadAccessibility has returned true, since a ControlAccessible object is
// made only then.
CreateStdAccessibleObjectProc CreateStandardObject = nullptr;
LresultFromObjectProc ResultFromObject = nullptr;
SysAllocStringProc AllocateString = nullptr;

// The lambda runs on the first call alone, and its answer is kept for every later call, so a DLL
// that fails to load is not tried again and each later WM_GETOBJECT gets 0 at once.
bool LoadAccessibility()
{
    static const bool loaded = [] {
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
        // With either DLL missing nothing is looked up, and the pointers stay null.
        if (!oleacc || !oleaut)
            return false;
        FindFunction(oleacc, "CreateStdAccessibleObject", CreateStandardObject);
        FindFunction(oleacc, "LresultFromObject", ResultFromObject);
        FindFunction(oleaut, "SysAllocString", AllocateString);
        // All three must be found; if one is missing, ControlAccessibleObject returns 0 every time
        // and the control falls back to the system's default answer.
        return CreateStandardObject && ResultFromObject && AllocateString;
    }();
    return loaded;
}

// Only a VT_I4 holding CHILDID_SELF means the control itself; a child id, or a variant of any
// other type, is left to the system's object.
bool IsSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The names given to controls, by control.
std::map<HWND, std::wstring> AccessibleNames;

// Passes everything to the system's object except a toggle's own role and
// state and a named control's name.
class ControlAccessible final : public IAccessible {
public:
    // Whether the control is a pixel toggle is settled once, here; the object takes over the one
    // reference to `standard` that ControlAccessibleObject got, and gives it back in its
    // destructor.
    ControlAccessible(HWND control, IAccessible *standard)
        : control(control), toggle(IsPixelToggle(control)), standard(standard)
    {
    }
    // A copy would release the same system object a second time, so copying is not allowed.
    ControlAccessible(const ControlAccessible &) = delete;
    ControlAccessible &operator=(const ControlAccessible &) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        // Only the three interfaces this class implements answer with `this`; any other is asked
        // of the system's object, which then answers with itself, without the corrections.
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        return standard->QueryInterface(iid, object);
    }
    // Counted with interlocked operations, so calls on different threads cannot lose a count.
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The object deletes itself when the last reference goes; ControlAccessibleObject drops
        // the first one once LresultFromObject holds its own.
        const LONG left = InterlockedDecrement(&references);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        // The role is replaced only for a toggle asked about itself with a place to answer into;
        // everything else, including a null `role`, goes to the system, which gives the answer or
        // the error.
        if (!toggle || !IsSelf(child) || !role)
            return standard->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_CHECKBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        // The system's state is kept and only the checked bit is added: a focused toggle that is
        // on goes from STATE_SYSTEM_FOCUSED (0x4) to 0x14 with STATE_SYSTEM_CHECKED (0x10). A
        // toggle that is off keeps exactly the system's state.
        const HRESULT result = standard->get_accState(child, state);
        if (toggle && SUCCEEDED(result) && IsSelf(child) && state && state->vt == VT_I4 && PixelToggleOn(control))
            state->lVal |= STATE_SYSTEM_CHECKED;
        return result;
    }

    // The rest is the system's.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override { return standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS *parameters,
                                     VARIANT *result, EXCEPINFO *exception, UINT *wrong) override
    {
        return standard->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override { return standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override { return standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        // The name is looked up by window on every call, so a name given again later is heard at
        // the next question.
        const auto given = AccessibleNames.find(control);
        if (given == AccessibleNames.end() || !IsSelf(child) || !name)
            return standard->get_accName(child, name);
        *name = AllocateString(given->second.c_str());
        // A null string from SysAllocString means memory ran out.
        return *name ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *text) override
    {
        return standard->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override { return standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override
    {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override { return standard->accSelect(how, child); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT child) override
    {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override
    {
        return standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard->accDoDefaultAction(child);
    }
    // Goes to the system only, so it never changes a name kept in AccessibleNames.
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard->put_accValue(child, value);
    }

private:
    // Private, so that only Release can destroy the object.
    ~ControlAccessible() { standard->Release(); }

    // Starts at 1 for the reference the creator holds.
    LONG references = 1;
    HWND control;
    bool toggle;
    IAccessible *standard;
};

// A named control answers screen readers itself: names set through the
// system's IAccPropServices would do on Windows, but Wine does not implement
// it.
LRESULT CALLBACK NamedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Only the client object is replaced; the window's frame and other object ids, and a request
    // this code cannot answer (object 0), get the default handling.
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        if (const LRESULT object = ControlAccessibleObject(control, wParam))
            return object;
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

// A second call for the same control replaces its name; SetWindowSubclass with the same procedure
// and id updates the subclass and does not install it twice.
void GiveAccessibleName(HWND control, std::string_view name)
{
    AccessibleNames[control] = WideOf(name);
    SetWindowSubclass(control, NamedControlProc, 0, 0);
}

// Gives 0 whenever it cannot answer, so that the caller passes the message on to the system.
LRESULT ControlAccessibleObject(HWND control, WPARAM wParam)
{
    if (!LoadAccessibility())
        return 0;
    IAccessible *standard = nullptr;
    // Both the result and the pointer are checked before the system's object is wrapped.
    if (FAILED(CreateStandardObject(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard)))
        || !standard)
        return 0;
    auto *object = new ControlAccessible(control, standard);
    // LresultFromObject takes its own reference for the screen reader; the creator's reference is
    // dropped next, so only the screen reader keeps the object alive.
    const LRESULT result = ResultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    // A failure comes back as a negative HRESULT; it turns into 0, so that a caller testing for
    // nonzero falls through to the default handling.
    return result < 0 ? 0 : result;
}
