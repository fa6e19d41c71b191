/*
 * Implements the front-end over plain globals in the Memory namespace, so a test can drive the
 * program and then read what it did. Each creation call appends a Control to Controls and hands
 * back that element's address as the handle; ControlOf turns a handle back into its Control. File
 * dialogs take their answers from DialogAnswers in order, messages and dialogs are recorded, and
 * Calls logs the program's requests in sequence. Reset runs before StartPixkor so that nothing
 * from an earlier test remains.
 */
#include "memoryfrontend.h"

#include "editing/grid.h"
#include "shell/events.h"
#include "shell/startup.h"

#include <algorithm>

namespace Memory {

// A deque keeps earlier elements in place on push_back, so every handle already given out still
// points at its Control.
std::deque<Control> Controls;
std::string Clipboard;
std::string OutputText;
std::deque<std::string> DialogAnswers;
int UnansweredDialogs = 0;
std::vector<Dialog> DialogsShown;
std::vector<Message> MessagesShown;
std::vector<std::string> Calls;
std::deque<PendingEvent> PendingEvents;
bool PicturesLoad = false;
WindowSeen Window;
int ToolbarHeight = 40;
std::vector<ToolbarButton> ToolbarButtons;

namespace {

// Pictures are told apart by their address alone.
std::deque<std::string> Pictures;
// Only its address is used, as the window handle; its value is never read.
int TheWindow;

ControlHandle Create(Kind kind, Rect rect, std::string text = {})
{
    Controls.push_back({kind, rect, std::move(text)});
    // The handle is the Control's own address, which ControlOf casts back.
    return reinterpret_cast<ControlHandle>(&Controls.back());
}

ControlHandle Named(ControlHandle control, std::string_view accessibleName, ControlHandle frame = nullptr)
{
    ControlOf(control).accessibleName = accessibleName;
    ControlOf(control).frame = frame;
    return control;
}

void Call(std::string call)
{
    // A run of SetPressedPicture calls is logged once, so the expected list does not depend on how
    // many toggles were updated: three in a row give one entry, but any other call in between
    // starts a new one.
    if (call == "SetPressedPicture" && !Calls.empty() && Calls.back() == call)
        return;
    Calls.push_back(std::move(call));
}

std::string ChooseFile(bool save, std::string_view title, std::span<const FileType> types)
{
    DialogsShown.push_back({save, std::string(title), {types.begin(), types.end()}});
    // With no scripted answer, the dialog counts as cancelled: it returns an empty path and raises
    // UnansweredDialogs, which TearDown expects to be zero.
    if (DialogAnswers.empty()) {
        ++UnansweredDialogs;
        return {};
    }
    std::string answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    return answer;
}

} // namespace

Control &ControlOf(ControlHandle handle)
{
    return *reinterpret_cast<Control *>(handle);
}

std::string PicturePath(PictureHandle picture)
{
    // A null picture, as LoadPicture returns when PicturesLoad is false, gives an empty path.
    return picture ? *reinterpret_cast<const std::string *>(picture) : std::string();
}

// Pictures is not cleared, so picture handles from an earlier start still name their paths.
void Reset()
{
    Controls.clear();
    Clipboard.clear();
    OutputText.clear();
    DialogAnswers.clear();
    UnansweredDialogs = 0;
    DialogsShown.clear();
    MessagesShown.clear();
    Calls.clear();
    PendingEvents.clear();
    PicturesLoad = false;
    ToolbarHeight = 40;
    ToolbarButtons.clear();
    Window = {};
}

} // namespace Memory

using namespace Memory;

WindowHandle OpenWindow(std::string_view title, int width, int height)
{
    Call("OpenWindow " + std::string(title) + " " + std::to_string(width) + " " + std::to_string(height));
    Window = {std::string(title), width, height};
    return reinterpret_cast<WindowHandle>(&TheWindow);
}

void AddToolbarButton(int commandId, std::string_view label, std::string_view toolTip, PictureHandle picture,
                      std::string_view name)
{
    Call("AddToolbarButton " + std::to_string(commandId));
    ToolbarButtons.push_back({commandId, std::string(label), std::string(toolTip), picture, std::string(name)});
}

void AddToolbarSeparator()
{
    Call("AddToolbarSeparator");
    ToolbarButtons.push_back({-1, {}, {}, nullptr, {}});
}

int ToolbarHeight()
{
    return Memory::ToolbarHeight;
}

ControlHandle CreateFrame(const Rect &place, std::string_view caption)
{
    return Create(Kind::Frame, place, std::string(caption));
}

ControlHandle CreateCheckBox(const Rect &place, std::string_view text, std::string_view accessibleName,
                             ControlHandle frame)
{
    return Named(Create(Kind::IncludeBox, place, std::string(text)), accessibleName, frame);
}

ControlHandle CreateOptionButton(const Rect &place, std::string_view text, std::string_view accessibleName,
                                 ControlHandle frame)
{
    return Named(Create(Kind::Option, place, std::string(text)), accessibleName, frame);
}

ControlHandle CreatePixelToggle(const Rect &place, std::string_view name, PictureHandle offPicture)
{
    const ControlHandle toggle = Create(Kind::PixelToggle, place, std::string(name));
    ControlOf(toggle).picture = offPicture;
    return toggle;
}

ControlHandle CreateOutputBox(const Rect &place, std::string_view accessibleName)
{
    return Named(Create(Kind::OutputBox, place), accessibleName);
}

bool ControlTakesFocus(ControlHandle control)
{
    return !ControlOf(control).disabled;
}

void RunEventLoop()
{
    Call("RunEventLoop");
    // Events are taken from the front one at a time, so a handler may queue more that run in the
    // same loop; a CloseWindowEvent ends the loop even if events are left.
    while (!PendingEvents.empty()) {
        const PendingEvent event = PendingEvents.front();
        PendingEvents.pop_front();
        HandleWindowEvent({EventKind(event.kind), event.control, event.commandId});
        if (EventKind(event.kind) == EventKind::CloseWindowEvent)
            return;
    }
}

bool ButtonState(ControlHandle control)
{
    return ControlOf(control).on;
}

void SetButtonState(ControlHandle control, bool on)
{
    ControlOf(control).on = on;
}

void SetPressedPicture(ControlHandle toggle, PictureHandle picture)
{
    Call("SetPressedPicture");
    ControlOf(toggle).pressedPicture = picture;
}

void InsertOutputLine(ControlHandle box, std::string_view text)
{
    // Only the program's OutputBox records text, and each line goes in front, so the newest line
    // comes first: "a" then "b" gives "b\na\n".
    if (&ControlOf(box) != &ControlOf(OutputBox))
        return;
    OutputText.insert(0, std::string(text) + '\n');
}

void PutTextOnClipboard(std::string_view text)
{
    Clipboard = text;
}

std::string ChooseFileToLoad(std::string_view title, std::span<const FileType> types)
{
    return ChooseFile(false, title, types);
}

std::string ChooseFileToSave(std::string_view title, std::span<const FileType> types)
{
    return ChooseFile(true, title, types);
}

void ShowMessage(MessageIcon icon, std::string_view caption, std::string_view text)
{
    MessagesShown.push_back({icon, std::string(caption), std::string(text)});
}

PictureHandle LoadPicture(std::string_view folder, std::string_view name, PictureFormat format)
{
    // An empty folder gives the bare name: "Icons" with "x.ico" makes "Icons/x.ico", while "" with
    // "x.ico" makes "x.ico".
    const std::string path = folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
    Call("LoadPicture " + path + (format == PictureFormat::Icon ? " Icon" : " Bitmap"));
    if (!PicturesLoad)
        return nullptr;
    // Each load gets its own element, so two loads of one file still yield different handles.
    Pictures.push_back(path);
    return reinterpret_cast<PictureHandle>(&Pictures.back());
}
