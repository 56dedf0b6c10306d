// The real PinyinRenamer.exe under Wine, driven from this process as a user
// would: close the start-up message, drop files on the window by OLE drag
// and drop (the mouse moved by SendInput), press the convert button, read
// the message, look at the files on disk and the list box.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "tests/app/temp_folder.h"
#include "tests/e2e/file_data_object.h"
#include "tests/support/input.h"
#include "tests/support/start_program.h"
#include "tests/support/waits.h"

namespace {

// ...\tests\e2e, where this program is.
std::string ThisFolder() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path(self);
    return path.substr(0, path.find_last_of('\\'));
}

std::string RenamerExe() {
    std::string dir = ThisFolder();
    dir = dir.substr(0, dir.find_last_of('\\'));           // ...\tests
    dir = dir.substr(0, dir.find_last_of('\\'));           // the build folder
    return dir + "\\app\\PinyinRenamer.exe";
}

struct FindData {
    DWORD pid;
    const char* cls;
    HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND h, LPARAM lp) {
    auto* d = reinterpret_cast<FindData*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    char name[64];
    GetClassNameA(h, name, sizeof name);
    if (owner == d->pid && IsWindowVisible(h) && !lstrcmpA(name, d->cls)) {
        d->found = h;
        return FALSE;
    }
    return TRUE;
}

// A visible top-level window of that class belonging to that process.
HWND TopWindowOf(DWORD pid, const char* cls) {
    FindData d = {pid, cls, nullptr};
    EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&d));
    return d.found;
}

HWND WaitForTopWindow(DWORD pid, const char* cls) {
    HWND h = nullptr;
    testsupport::PollUntil([&] { return (h = TopWindowOf(pid, cls)); });
    return h;
}

// How long the renamer's thread may take to answer a message sent to one of
// its windows. It answers between two of its own messages, at once unless the
// machine is loaded; the bound only ends a test whose tool stopped answering.
constexpr UINT kAnswerMs = 60000;

// Sends a message to a window of the renamer and gives its answer, through
// SendMessageTimeoutW when `wide`; a message not answered within kAnswerMs
// fails the test, naming the message, and answers 0.
LRESULT Ask(HWND h, UINT msg, WPARAM wp, LPARAM lp, bool wide = false) {
    DWORD_PTR answer = 0;
    const LRESULT sent = wide ? SendMessageTimeoutW(h, msg, wp, lp, SMTO_NORMAL, kAnswerMs, &answer)
                              : SendMessageTimeoutA(h, msg, wp, lp, SMTO_NORMAL, kAnswerMs, &answer);
    if (!sent) {
        const DWORD error = GetLastError();
        ADD_FAILURE() << "message 0x" << std::hex << msg << std::dec << " to window " << h << " got no answer: "
                      << (error == ERROR_TIMEOUT ? "none within " + std::to_string(kAnswerMs) + " ms"
                                                 : "error " + std::to_string(error));
        return 0;
    }
    return static_cast<LRESULT>(answer);
}

std::string TextOf(HWND h) {
    char buf[16384] = {};
    Ask(h, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// The first child of that class (and, when given, that text).
HWND ChildOf(HWND parent, const char* cls, const std::string& text = "") {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[64];
        GetClassNameA(c, name, sizeof name);
        if (!lstrcmpiA(name, cls) && (text.empty() || TextOf(c) == text)) return c;
    }
    return nullptr;
}

// Where a message box and its text lay on the screen.
struct BoxPlace {
    RECT box = {}, text = {};
};

// Waits for the process's message box, returns its text and presses OK;
// where it lay goes to *place when asked.
std::string CloseMessageBox(DWORD pid, BoxPlace* place = nullptr) {
    HWND box = WaitForTopWindow(pid, "#32770");
    if (!box) return "<no message box>";
    std::string text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[64];
        GetClassNameA(c, name, sizeof name);
        if (!lstrcmpiA(name, "Static") && !TextOf(c).empty()) {
            text = TextOf(c);
            if (place) GetWindowRect(c, &place->text);
        }
    }
    if (place) GetWindowRect(box, &place->box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Gone before anything else is asked of the tool, so that the next
    // message box found is a new one.
    if (!testsupport::PollUntil([&] { return !IsWindow(box); }))
        ADD_FAILURE() << "the message box \"" << text << "\" stayed after OK";
    return text;
}

// The command line a process was started with, from its process
// parameters; "" when they cannot be read.
std::string CommandLineOf(DWORD pid) {
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!p) return "";
    std::wstring line;
    PROCESS_BASIC_INFORMATION info = {};
    PEB peb = {};
    RTL_USER_PROCESS_PARAMETERS params = {};
    if (NtQueryInformationProcess(p, ProcessBasicInformation, &info, sizeof info, nullptr) == 0 &&
        ReadProcessMemory(p, info.PebBaseAddress, &peb, sizeof peb, nullptr) &&
        ReadProcessMemory(p, peb.ProcessParameters, &params, sizeof params, nullptr)) {
        line.resize(params.CommandLine.Length / sizeof(wchar_t));
        if (!ReadProcessMemory(p, params.CommandLine.Buffer, &line[0], params.CommandLine.Length, nullptr))
            line.clear();
    }
    CloseHandle(p);
    char buf[4096] = {};
    WideCharToMultiByte(CP_ACP, 0, line.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
    return buf;
}

// The file a process was started from, "" when it cannot be read. (The
// call is newer than the Windows version the headers are set to.)
std::string ImageOf(DWORD pid) {
    using QueryImage = BOOL(WINAPI*)(HANDLE, DWORD, char*, DWORD*);
    const auto query = reinterpret_cast<QueryImage>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
    if (!query) return "";
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!p) return "";
    char image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool ok = query(p, 0, image, &size);
    CloseHandle(p);
    return ok ? image : "";
}

// The Windows folder's own Explorer.
std::string WindowsExplorer() {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\explorer.exe";
}

// An Explorer the renamer started: the file it runs and its command line
// ("" for one that is still starting: its command line is not yet in its
// memory).
struct StartedProgram {
    std::string image, line;
    DWORD pid;
};

// Wine's desktop process, an Explorer too: Wine starts it from whichever
// process first needs the desktop when there is none (the one a run started
// ends a moment after its last program), so now and then the renamer is its
// parent. It is no window the tool opened, and it stays: the test's own
// windows live on that desktop.
bool IsWineDesktop(const std::string& commandLine) {
    const std::string arguments = " /desktop";
    return commandLine.size() > arguments.size() &&
           commandLine.compare(commandLine.size() - arguments.size(), arguments.size(), arguments) == 0 &&
           commandLine[commandLine.size() - arguments.size() - 1] == '"';
}

std::vector<StartedProgram> ExplorersStartedBy(DWORD parent) {
    std::vector<StartedProgram> started;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 pe = {sizeof pe};
    for (BOOL ok = Process32First(snap, &pe); ok; ok = Process32Next(snap, &pe)) {
        if (pe.th32ParentProcessID != parent || lstrcmpiA(pe.szExeFile, "explorer.exe")) continue;
        const std::string line = CommandLineOf(pe.th32ProcessID);
        if (!IsWineDesktop(line)) started.push_back({ImageOf(pe.th32ProcessID), line, pe.th32ProcessID});
    }
    CloseHandle(snap);
    return started;
}

// The renamer starts an Explorer before it shows its closing message,
// without waiting for it; a process just started shows among the running
// ones, its command line readable, only once it has started up. Waits until
// `expected` Explorers are seen whole and returns them; with none expected
// there is nothing to wait for. (A shorter bound than elsewhere: a tool that
// never starts one costs each conversion the whole bound.)
std::vector<StartedProgram> StartedExplorers(DWORD parent, std::size_t expected) {
    std::vector<StartedProgram> started;
    testsupport::PollUntil(
        [&] {
            started = ExplorersStartedBy(parent);
            for (const StartedProgram& program : started)
                if (program.line.empty()) return false;
            return started.size() >= expected;
        },
        20000);
    return started;
}

// Ends the Explorer windows the renamer opened (its child processes, but
// Wine's desktop).
void CloseChildProcesses(DWORD parent) {
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 pe = {sizeof pe};
    for (BOOL ok = Process32First(snap, &pe); ok; ok = Process32Next(snap, &pe)) {
        if (pe.th32ParentProcessID != parent || IsWineDesktop(CommandLineOf(pe.th32ProcessID))) continue;
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pe.th32ProcessID)) {
            TerminateProcess(p, 0);
            // Ended, it no longer counts among the renamer's children.
            if (WaitForSingleObject(p, 60000) != WAIT_OBJECT_0)
                ADD_FAILURE() << "process " << pe.th32ProcessID << " did not end";
            CloseHandle(p);
        }
    }
    CloseHandle(snap);
}

using testsupport::MouseInput;

// A window's class and process, for a failure message.
std::string Describe(HWND h) {
    if (!h) return "none";
    char cls[64] = {};
    GetClassNameA(h, cls, sizeof cls);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return std::string(cls) + (pid == GetCurrentProcessId() ? " of the test" : " of process " + std::to_string(pid));
}

struct DragPath {
    POINT from, to;
};

// Drops when the left button is released, cancels on Escape, and moves the
// pointer: each time the drag asks whether to go on, one step further along
// the path, and at its end it lets the button go. So every step comes after
// DoDragDrop has taken the mouse, each where the one before left the
// pointer, and the drop lands at the path's end, however slow the machine.
//
// The drag hears of the release from the WM_LBUTTONUP that comes to its
// capture window, and Wine sends it there only while this thread holds the
// foreground. When another window takes the foreground during the drag (a
// window of the tool, or Wine's desktop, activated late on a loaded machine),
// the release goes to the window under the pointer instead, this
// thread's state keeps the button down, and the drag would wait for it for
// ever. The desktop's state has the button up all the same: once the drag has
// asked again kHeardMs after the release, later than any WM_LBUTTONUP sent to
// this thread comes (input comes before the drag's timer), and the pointer
// lies where the release left it, the drop is made on that. Otherwise the
// drag is cancelled kLostMs after the release, saying what each state shows.
class PathDropSource final : public testdrop::Unknown<IDropSource, &IID_IDropSource> {
public:
    explicit PathDropSource(const DragPath& path) : path_(path) {}
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape) return DRAGDROP_S_CANCEL;
        // A step the system did not take is given again at the next ask.
        if (step_ < kSteps) {
            if (MouseInput(path_.from.x + (path_.to.x - path_.from.x) * (step_ + 1) / kSteps,
                           path_.from.y + (path_.to.y - path_.from.y) * (step_ + 1) / kSteps))
                ++step_;
        } else if (step_ == kSteps && MouseInput(path_.to.x, path_.to.y, MOUSEEVENTF_LEFTUP)) {
            ++step_;
            releasedAt_ = GetTickCount();
        }
        if (!(keys & MK_LBUTTON)) return DRAGDROP_S_DROP;
        if (step_ <= kSteps) return S_OK;
        const DWORD since = GetTickCount() - releasedAt_;
        POINT at = {};
        GetCursorPos(&at);
        const bool atDrop = std::abs(at.x - path_.to.x) <= 1 && std::abs(at.y - path_.to.y) <= 1;
        if (since >= kHeardMs && !(GetAsyncKeyState(VK_LBUTTON) & 0x8000) && atDrop) return DRAGDROP_S_DROP;
        if (since < kLostMs) return S_OK;
        GUITHREADINFO thread = {sizeof thread};
        GetGUIThreadInfo(GetCurrentThreadId(), &thread);
        lost_ = "the button let go at " + std::to_string(path_.to.x) + "," + std::to_string(path_.to.y) +
                " is still down for this thread " + std::to_string(since) + " ms later, and " +
                (GetAsyncKeyState(VK_LBUTTON) & 0x8000 ? "down" : "up") + " for the desktop (the pointer at " +
                std::to_string(at.x) + "," + std::to_string(at.y) + ", the foreground " +
                Describe(GetForegroundWindow()) + ", the capture " + Describe(thread.hwndCapture) + ")";
        return DRAGDROP_S_CANCEL;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
    // Why the drag was cancelled; "" when it was not.
    const std::string& Lost() const { return lost_; }

private:
    static constexpr int kSteps = 10;
    static constexpr DWORD kHeardMs = 1000, kLostMs = 30000;
    const DragPath path_;
    int step_ = 0;
    DWORD releasedAt_ = 0;
    std::string lost_;
};

// The drag starts on a small window of this process, as a real drag source
// starts from its own WM_LBUTTONDOWN: DoDragDrop reads the button state of
// this thread, which only a press on one of its windows sets.
HWND SourceWindow(POINT at) {
    static const char* cls = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = "E2eDragSource";
        RegisterClassA(&wc);
        return "E2eDragSource";
    }();
    HWND w = CreateWindowExA(WS_EX_TOPMOST, cls, "", WS_POPUP | WS_VISIBLE, at.x - 20, at.y - 20, 40, 40,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    UpdateWindow(w);
    return w;
}

bool PressOn(HWND window, POINT at) {
    bool pressed = false;
    return testsupport::PollUntil([&] {
        // Given again only when the system did not take it: one press.
        if (!pressed) pressed = MouseInput(at.x, at.y, MOUSEEVENTF_LEFTDOWN);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
            if (msg.message == WM_LBUTTONDOWN && msg.hwnd == window) return true;
        }
        return false;
    });
}

// How long a drag may take in all. DoDragDrop waits without bound on each
// call into the tool's drop target (in the tool's process); a tool that
// stopped answering is ended when the drag outlasts this, which fails the
// call, ends the drag and the test with it.
constexpr DWORD kDragMs = 60000;

struct DragWatch {
    HANDLE tool, done;
    bool ended;
};

DWORD WINAPI WatchDrag(void* arg) {
    auto* watch = static_cast<DragWatch*>(arg);
    if (WaitForSingleObject(watch->done, kDragMs) == WAIT_TIMEOUT) {
        watch->ended = true;
        TerminateProcess(watch->tool, 1);
    }
    return 0;
}

// Drags the files from a free spot of the screen onto point `to`, where
// `tool`'s window lies.
DWORD DropFiles(HANDLE tool, const std::vector<std::wstring>& paths, POINT to) {
    // Below and right of the tool's window, on a small screen too.
    DragPath path = {{std::min(1100, GetSystemMetrics(SM_CXSCREEN) - 20),
                      std::min(900, GetSystemMetrics(SM_CYSCREEN) - 20)}, to};
    HWND source = SourceWindow(path.from);
    DWORD effect = DROPEFFECT_NONE;
    HRESULT hr = E_FAIL;
    if (PressOn(source, path.from)) {
        auto* data = new testdrop::FileDataObject(paths);
        auto* dropSource = new PathDropSource(path);
        DragWatch watch = {tool, CreateEventA(nullptr, TRUE, FALSE, nullptr), false};
        HANDLE watcher = CreateThread(nullptr, 0, WatchDrag, &watch, 0, nullptr);
        hr = DoDragDrop(data, dropSource, DROPEFFECT_COPY, &effect);
        SetEvent(watch.done);
        WaitForSingleObject(watcher, INFINITE);  // it ends at once now
        CloseHandle(watcher);
        CloseHandle(watch.done);
        if (watch.ended)
            ADD_FAILURE() << "the drag did not end within " << kDragMs
                          << " ms: the renamer stopped answering its drop target's calls, and was ended";
        if (!dropSource->Lost().empty()) ADD_FAILURE() << "the drag was cancelled: " << dropSource->Lost();
        data->Release();
        dropSource->Release();
    } else {
        MouseInput(path.from.x, path.from.y, MOUSEEVENTF_LEFTUP);
        ADD_FAILURE() << "the press on the drag source never arrived";
    }
    DestroyWindow(source);
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

DWORD DropFiles(HANDLE tool, const std::vector<std::string>& paths, POINT to) {
    std::vector<std::wstring> wide;
    for (const std::string& p : paths) wide.push_back(testdrop::WidePath(p));
    return DropFiles(tool, wide, to);
}

std::vector<std::string> ListBoxItems(HWND box) {
    std::vector<std::string> items;
    const LRESULT n = Ask(box, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        // Wine hands an ANSI LB_GETTEXT from another process UTF-16 text, so
        // ask for UTF-16 and convert it here.
        wchar_t wide[1024] = {};
        Ask(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide), true);
        char buf[2048] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, buf, sizeof buf, nullptr, nullptr);
        items.push_back(buf);
    }
    return items;
}

// True when `said` is `expected` with line breaks (CR LF) added and nothing
// else changed.
bool OnlyBreaksAdded(const std::string& said, const std::string& expected) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < said.size();) {
        if (j < expected.size() && said[i] == expected[j]) {
            ++i;
            ++j;
        } else if (said.compare(i, 2, "\r\n") == 0) {
            i += 2;
        } else {
            return false;
        }
    }
    return j == expected.size();
}

// A file a report lists: its name, and the reason the report gives for it.
struct Told {
    std::string name, reason;
};

// How many of `files` the report lists, from the first on, each as its
// name followed by its reason with nothing but line breaks between or
// inside them. It fails the test unless the report begins with how many
// files were not renamed and, when it lists fewer than those, ends saying
// how many more there are.
std::size_t ListedInReport(const std::string& said, const std::vector<Told>& files, std::size_t failed) {
    std::string unbroken;
    for (std::size_t i = 0; i < said.size(); ++i)
        if (said.compare(i, 2, "\r\n") == 0) ++i;
        else unbroken += said[i];
    EXPECT_EQ(said.rfind("有 " + std::to_string(failed) + " 个文件没有改名：\r\n", 0), 0u) << said;
    std::size_t listed = 0, at = 0;
    for (; listed < files.size(); ++listed) {
        const std::size_t found = unbroken.find(files[listed].name + "（" + files[listed].reason + "）", at);
        if (found == std::string::npos) break;
        at = found;
    }
    if (listed < failed) {
        const std::string rest = "\r\n还有 " + std::to_string(failed - listed) + " 个文件没有列出";
        EXPECT_TRUE(said.size() >= rest.size() && said.compare(said.size() - rest.size(), rest.size(), rest) == 0)
            << "a report listing " << listed << " of " << failed << ": " << said;
    }
    return listed;
}

bool Within(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

struct ProcessWindows {
    DWORD pid;
    std::vector<HWND> windows;
};

BOOL CALLBACK AddProcessWindow(HWND h, LPARAM lp) {
    auto* found = reinterpret_cast<ProcessWindows*>(lp);
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    if (owner == found->pid && IsWindowVisible(h)) found->windows.push_back(h);
    return TRUE;
}

// The visible top-level windows of a process.
std::vector<HWND> WindowsOf(DWORD pid) {
    ProcessWindows found = {pid, {}};
    EnumWindows(AddProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

// True when `upper` lies above `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND h = GetWindow(lower, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        if (h == upper) return true;
    return false;
}

// Return pressed and let go on the keyboard: it goes to the window that
// has the keyboard.
bool PressReturn() {
    INPUT keys[2] = {};
    for (INPUT& key : keys) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_RETURN;
    }
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, keys, sizeof(INPUT)) == 2;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class RenamerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        OleInitialize(nullptr);
        // A blank and a comma in every folder the tool hands Explorer.
        dir_ = testfs::MakeTempFolder("e2e a,b");
        // Its current folder is the test's, as a shortcut may start it in
        // any folder.
        testsupport::StartOptions inTestFolder;
        inTestFolder.currentFolder = dir_.c_str();
        ASSERT_TRUE(testsupport::StartProgram(RenamerExe(), "", &pi_, inTestFolder));
    }
    void TearDown() override {
        if (pi_.hProcess) {
            CloseChildProcesses(pi_.dwProcessId);
            if (HWND w = TopWindowOf(pi_.dwProcessId, "RtDesignWindow")) PostMessageA(w, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi_.hProcess, 15000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
            CloseHandle(pi_.hThread);
            CloseHandle(pi_.hProcess);
        }
        testfs::RemoveTree(dir_);
        OleUninitialize();
    }
    std::string Folder(const std::string& name) {
        const std::string d = dir_ + name + "\\";
        CreateDirectoryA(d.c_str(), nullptr);
        return d;
    }
    POINT OverListBox() const {
        RECT r;
        GetWindowRect(main_, &r);
        return {r.left + 350, r.top + 300};
    }
    DWORD DropOnList(const std::vector<std::string>& paths) { return DropFiles(pi_.hProcess, paths, OverListBox()); }
    DWORD DropOnList(const std::vector<std::wstring>& paths) { return DropFiles(pi_.hProcess, paths, OverListBox()); }
    // What the conversion said, and the Explorers it started.
    struct Outcome {
        std::string said;
        std::vector<std::string> explorers;
        BoxPlace place;  // of the message box that said it
    };
    // Every Explorer started is the system's, from the Windows folder.
    // (Wine's reports itself from system32 there, whichever copy was
    // started.)
    Outcome Convert(std::size_t explorersExpected) {
        PostMessageA(ChildOf(main_, "Button", "开始将文件名转化为拼音"), BM_CLICK, 0, 0);
        Outcome out;
        out.said = CloseMessageBox(pi_.dwProcessId, &out.place);
        const std::string windows = WindowsExplorer().substr(0, WindowsExplorer().rfind('\\') + 1);
        for (const StartedProgram& program : StartedExplorers(pi_.dwProcessId, explorersExpected)) {
            EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, program.image.c_str(),
                                     static_cast<int>(std::min(program.image.size(), windows.size())),
                                     windows.c_str(), static_cast<int>(windows.size())),
                      CSTR_EQUAL)
                << program.image << " started with " << program.line;
            out.explorers.push_back(program.line);
        }
        CloseChildProcesses(pi_.dwProcessId);
        return out;
    }
    void Start() {
        EXPECT_EQ(CloseMessageBox(pi_.dwProcessId), "本程序支持文件拖放,把你想处理的文件直接拖进来吧");
        main_ = WaitForTopWindow(pi_.dwProcessId, "RtDesignWindow");
        ASSERT_TRUE(main_);
        list_ = ChildOf(main_, "ListBox");
        ASSERT_TRUE(list_);
    }
    // Explorer's command line for a folder (given with its trailing "\"):
    // the folder as one quoted argument, without that "\", which the usual
    // rules would read as escaping the closing quote.
    static std::vector<std::string> ExplorerOn(const std::string& folder) {
        return {"\"" + WindowsExplorer() + "\" \"" + folder.substr(0, folder.size() - 1) + "\""};
    }

    PROCESS_INFORMATION pi_ = {};
    std::string dir_;
    HWND main_ = nullptr;
    HWND list_ = nullptr;
};

TEST_F(RenamerProcess, DroppedFilesAreRenamedInTheirFoldersAndFailuresAreReported) {
    Start();
    if (HasFatalFailure()) return;
    HWND list = list_;

    // Files in a Chinese folder and in a folder whose name ends in 0x5C (淺).
    const std::string music = Folder("音乐"), qian = Folder("淺");
    testfs::WriteText(music + "歌曲.mp3", "song");
    testfs::WriteText(music + "绿.txt", "green");
    testfs::WriteText(qian + "中.mp3", "middle");
    const std::vector<std::string> first = {music + "歌曲.mp3", music + "绿.txt", qian + "中.mp3"};
    EXPECT_EQ(DropOnList(first), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(ListBoxItems(list), first);

    Outcome done = Convert(1);
    EXPECT_EQ(done.said, "文件已经处理好了");
    EXPECT_EQ(done.explorers, ExplorerOn(qian));  // the last file's folder
    EXPECT_EQ(testfs::ReadText(music + "ge qu .mp3"), "song");
    EXPECT_EQ(testfs::ReadText(music + "lv .txt"), "green");
    EXPECT_EQ(testfs::ReadText(qian + "zhong .mp3"), "middle");
    EXPECT_EQ(rt::FileExists(music + "歌曲.mp3"), 0);
    EXPECT_TRUE(ListBoxItems(list).empty());
    done = Convert(0);
    EXPECT_EQ(done.said, "请先添加文件");  // nothing left to rename
    EXPECT_TRUE(done.explorers.empty());

    // 行 and 型 both become "xing .mp3"; 消失.mp3 vanishes before the click.
    const std::string clash = Folder("clash");
    testfs::WriteText(clash + "行.mp3", "first");
    testfs::WriteText(clash + "型.mp3", "second");
    testfs::WriteText(clash + "消失.mp3", "gone");
    const std::vector<std::string> second = {clash + "行.mp3", clash + "型.mp3", clash + "消失.mp3"};
    EXPECT_EQ(DropOnList(second), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(ListBoxItems(list), second);  // the drop replaced the list
    DeleteFileA((clash + "消失.mp3").c_str());

    done = Convert(1);
    EXPECT_EQ(done.explorers, ExplorerOn(clash));
    // Each file's line broken where the box would break it.
    EXPECT_TRUE(OnlyBreaksAdded(done.said, "有 2 个文件没有改名：\r\n" + clash + "型.mp3（新名字“xing .mp3”已被别的文件占用）\r\n" +
                                               clash + "消失.mp3（文件不存在）"))
        << done.said;
    EXPECT_EQ(testfs::ReadText(clash + "xing .mp3"), "first");
    EXPECT_EQ(testfs::ReadText(clash + "型.mp3"), "second");
    EXPECT_TRUE(ListBoxItems(list).empty());

    // A name holding ";", the same file dropped twice (once in other letter
    // case), and a file whose new path would be MAX_PATH characters long:
    // the one renamed, the long one kept and said to be too long, 歌.mp3
    // untouched.
    const std::string odd = Folder("odd");
    testfs::WriteText(odd + "x;歌.mp3", "semicolon");
    testfs::WriteText(odd + "歌.mp3", "not dropped");
    // Windows counts a path's length in UTF-16 characters, not in bytes.
    const std::string tail(MAX_PATH - static_cast<std::size_t>(rt::Utf16Length(odd)) - 3, 'a');
    const std::string longName = odd + "歌" + tail;
    ASSERT_EQ(rt::Utf16Length(odd + "ge " + tail), MAX_PATH) << "the new path is 260 characters";
    testfs::WriteText(longName, "long");
    const std::vector<std::string> third = {odd + "x;歌.mp3", longName, odd + "X;歌.MP3"};
    EXPECT_EQ(DropOnList(third), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(ListBoxItems(list), third);
    done = Convert(1);
    EXPECT_EQ(done.explorers, ExplorerOn(odd));
    // A name that long is broken to fit the screen, and told whole.
    EXPECT_EQ(ListedInReport(done.said, {{"歌" + tail, "新路径太长"}}, 1), 1u) << done.said;
    EXPECT_EQ(testfs::ReadText(odd + "x;ge .mp3"), "semicolon");
    EXPECT_EQ(testfs::ReadText(odd + "歌.mp3"), "not dropped");
    EXPECT_EQ(testfs::ReadText(longName), "long");

    PostMessageA(main_, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(pi_.hProcess, 15000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi_.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

// Eleven failed paths, each nearly as long as a path may be, with long runs
// of letters (a folder's and a file's) and reasons quoting long new names:
// runs a message box breaks nowhere by itself. The report's box and its
// text lie within the screen's work area, and the files it lists are told
// by their names and reasons, broken over lines where they must be.
TEST_F(RenamerProcess, AReportOfLongPathsFitsTheScreen) {
    Start();
    if (HasFatalFailure()) return;
    const std::string folder = Folder(std::string(30, 'b'));
    std::vector<std::string> dropped;
    std::vector<Told> told;
    for (char k = 'd'; k < 'd' + 6; ++k) {
        // The new path is MAX_PATH characters long: refused.
        dropped.push_back(folder + "歌" + k + std::string(MAX_PATH - rt::Utf16Length(folder) - 4, 'a'));
        told.push_back({dropped.back().substr(folder.size()), "新路径太长"});
    }
    const std::string letters(150, 'c');
    for (char k = 'd'; k < 'd' + 5; ++k) {
        // The new name is another file's.
        testfs::WriteText(folder + "ge " + k + letters + ".mp3", "in the way");
        dropped.push_back(folder + "歌" + k + letters + ".mp3");
        told.push_back({dropped.back().substr(folder.size()), std::string("新名字“ge ") + k + letters + ".mp3”已被别的文件占用"});
    }
    for (const std::string& path : dropped) testfs::WriteText(path, "kept");
    EXPECT_EQ(DropOnList(dropped), static_cast<DWORD>(DROPEFFECT_COPY));

    const Outcome done = Convert(1);
    EXPECT_GE(ListedInReport(done.said, told, told.size()), 3u) << done.said;
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (const RECT& r : {done.place.box, done.place.text})
        EXPECT_TRUE(Within(r, work)) << RectText(r) << " (box, then its text); the work area " << RectText(work);
    for (const std::string& path : dropped) EXPECT_EQ(testfs::ReadText(path), "kept") << path;
}

// The tool's current folder, the one it was started in, holds a program named
// explorer.exe beside the song: searched for by its bare name, that program
// would be the one found (and told its folder as Explorer would be). The
// Windows folder's own Explorer opens the folder, blank and comma and all.
TEST_F(RenamerProcess, ExplorerIsTheWindowsFoldersOwnNeverAProgramInTheCurrentFolder) {
    Start();
    if (HasFatalFailure()) return;
    const std::string planted = ThisFolder() + "\\e2e_planted_program.exe";
    ASSERT_TRUE(CopyFileA(planted.c_str(), (dir_ + "explorer.exe").c_str(), TRUE)) << planted;
    testfs::WriteText(dir_ + "歌.mp3", "song");
    EXPECT_EQ(DropOnList({dir_ + "歌.mp3"}), static_cast<DWORD>(DROPEFFECT_COPY));

    const Outcome done = Convert(1);
    EXPECT_EQ(done.said, "文件已经处理好了");
    EXPECT_EQ(done.explorers, ExplorerOn(dir_));
    EXPECT_EQ(testfs::ReadText(dir_ + "planted-ran.txt"), "") << "the planted program ran";
    EXPECT_EQ(testfs::ReadText(dir_ + "ge .mp3"), "song");
}

// A deep Chinese folder of more than MAX_PATH bytes (but fewer characters),
// a new name that is a device's, names with a character outside GBK (歌가,
// and 𠮷, which has a reading but comes as "??" and so looks like a name
// that needs no rename) and three files in a folder whose name has one
// (♫music), dropped from Explorer (UTF-16): the first renamed, the song in
// ♫music, whose name needs no rename, left alone silently, the others kept
// and said where the character lies, Explorer opened on the deep folder.
TEST_F(RenamerProcess, LongPathsDeviceNamesAndNamesOutsideGbkAreHandledAsTheDiskShows) {
    Start();
    if (HasFatalFailure()) return;
    std::string deep = dir_;
    for (const char* ch : {"文", "字", "夹"}) {
        for (int i = 0; i < 40; ++i) deep += ch;
        deep += "\\";
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
    }
    ASSERT_GT(deep.size() + sizeof "ge .mp3", static_cast<std::size_t>(MAX_PATH));
    testfs::WriteText(deep + "歌.mp3", "deep");
    const std::string dev = Folder("dev"), lost = Folder("lost");
    testfs::WriteText(dev + "co嗯.mp3", "device");  // 嗯 reads "n": "con .mp3"
    const std::wstring hangul = testdrop::WidePath(lost) + L"\x6B4C\xAC00.mp3";  // 歌가
    const std::wstring ji = L"\xD842\xDFB7.mp3";                                 // 𠮷
    const std::wstring music = testdrop::WidePath(dir_) + L"\x266B" L"music\\";
    ASSERT_TRUE(CreateDirectoryW(music.c_str(), nullptr));
    const std::wstring outside[] = {hangul, testdrop::WidePath(lost) + ji, music + L"song.mp3", music + L"\x6B4C.mp3",
                                    music + ji};
    for (const std::wstring& w : outside) ASSERT_TRUE(testfs::WriteTextW(w, "k"));

    std::vector<std::wstring> dropped = {testdrop::WidePath(dev + "co嗯.mp3")};
    dropped.insert(dropped.end(), std::begin(outside), std::end(outside));
    dropped.push_back(testdrop::WidePath(deep + "歌.mp3"));
    EXPECT_EQ(DropOnList(dropped), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(ListBoxItems(list_),
              (std::vector<std::string>{dev + "co嗯.mp3", lost + "歌?.mp3", lost + "??.mp3", dir_ + "?music\\song.mp3",
                                        dir_ + "?music\\歌.mp3", dir_ + "?music\\??.mp3", deep + "歌.mp3"}));

    const Outcome done = Convert(1);
    EXPECT_TRUE(OnlyBreaksAdded(done.said, "有 5 个文件没有改名：\r\n" + dev + "co嗯.mp3（新名字“con .mp3”是系统保留的设备名）\r\n" + lost +
                             "歌?.mp3（文件名里有本程序不能处理的字符）\r\n" + lost +
                             "??.mp3（文件名里有本程序不能处理的字符）\r\n" + dir_ +
                             "?music\\歌.mp3（文件夹名里有本程序不能处理的字符）\r\n" + dir_ +
                             "?music\\??.mp3（文件夹名和文件名里都有本程序不能处理的字符）"))
        << done.said;
    EXPECT_EQ(done.explorers, ExplorerOn(deep));
    EXPECT_EQ(testfs::ReadText(deep + "ge .mp3"), "deep");
    EXPECT_EQ(rt::FileExists(deep + "歌.mp3"), 0);
    EXPECT_EQ(testfs::ReadText(dev + "co嗯.mp3"), "device");
    for (const std::wstring& w : outside) EXPECT_EQ(testfs::ReadTextW(w), "k");
}

// The case of a user with long Chinese folder names: ten files four folders
// deep, each folder's name 33 characters, the paths about 180 characters,
// each file kept because its new name is taken. The report lies within the
// work area with its OK button, each file it lists is told by its name and
// its whole reason, it says how many it leaves out, and it comes up above
// the Explorer the conversion opened, with the keyboard: Return closes it.
// It holds on any screen: run by hand in a desktop of Wine's of another
// size (explorer /desktop=small,800x600 e2e_renamer_test.exe with this
// case as its filter), it passes the same. Not so in the suite: Wine gives
// every later program of the session that desktop's size.
TEST_F(RenamerProcess, AReportOfLongChineseFoldersLiesOnTheScreenAboveExplorer) {
    Start();
    if (HasFatalFailure()) return;
    const std::string words = "春眠不觉晓处处闻啼鸟夜来风雨声花落知多少床前明月光疑是地上霜举头望明月低头思故乡";
    std::string deep = dir_;
    for (int level = 0; level < 3; ++level) {
        deep += words.substr(static_cast<std::size_t>(level) * 2) .substr(0, 66) + "\\";
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
    }
    std::vector<std::string> dropped, names;
    for (int i = 0; i < 10; ++i) {
        const std::string last = deep + words.substr(0, 64) + std::to_string(i) + "\\";
        ASSERT_TRUE(CreateDirectoryA(last.c_str(), nullptr)) << last;
        names.push_back("行" + std::to_string(i) + ".mp3");
        dropped.push_back(last + names.back());
        testfs::WriteText(dropped.back(), "kept");
        testfs::WriteText(last + "xing " + std::to_string(i) + ".mp3", "in the way");
    }
    EXPECT_GT(rt::Utf16Length(dropped[0]), 170);
    EXPECT_EQ(DropOnList(dropped), static_cast<DWORD>(DROPEFFECT_COPY));

    PostMessageA(ChildOf(main_, "Button", "开始将文件名转化为拼音"), BM_CLICK, 0, 0);
    const HWND box = WaitForTopWindow(pi_.dwProcessId, "#32770");
    ASSERT_TRUE(box);
    const std::vector<StartedProgram> started = StartedExplorers(pi_.dwProcessId, 1);
    ASSERT_EQ(started.size(), 1u);
    // Explorer's window, once it is up.
    HWND explorer = nullptr;
    testsupport::PollUntil([&] {
        const std::vector<HWND> windows = WindowsOf(started[0].pid);
        explorer = windows.empty() ? nullptr : windows[0];
        return explorer != nullptr;
    });
    ASSERT_TRUE(explorer) << "Explorer showed no window";
    // And once it has done what it does as it starts, and waits for input.
    if (HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, started[0].pid)) {
        WaitForInputIdle(p, 60000);
        CloseHandle(p);
    }
    EXPECT_EQ(GetForegroundWindow(), box) << "the foreground is " << Describe(GetForegroundWindow());
    EXPECT_TRUE(Above(box, explorer)) << "the report lies below Explorer's window";

    RECT work = {}, boxAt = {}, okAt = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(box, &boxAt);
    const HWND ok = GetDlgItem(box, IDOK);
    ASSERT_TRUE(ok);
    GetWindowRect(ok, &okAt);
    EXPECT_TRUE(Within(boxAt, work)) << "the box lies at " << RectText(boxAt) << ", the work area at " << RectText(work);
    EXPECT_TRUE(Within(okAt, work)) << "OK lies at " << RectText(okAt) << ", the work area at " << RectText(work);
    std::string said;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (c != ok && !TextOf(c).empty()) said = TextOf(c);

    std::vector<Told> told;
    for (std::size_t i = 0; i < names.size(); ++i)
        told.push_back({names[i], "新名字“xing " + std::to_string(i) + ".mp3”已被别的文件占用"});
    // Shortened in their middles, the ten take two lines each, even on a
    // small screen.
    const std::size_t listed = ListedInReport(said, told, told.size());
    EXPECT_EQ(listed, told.size()) << said;
    // Each reason whole on a line, and each name.
    for (std::size_t i = 0; i < listed; ++i) {
        EXPECT_NE(said.find("（" + told[i].reason + "）"), std::string::npos) << said;
        EXPECT_NE(said.find("\\" + told[i].name), std::string::npos) << said;
    }
    std::cout << "[ listed  ] " << listed << " of 10 on a screen of " << GetSystemMetrics(SM_CXSCREEN) << "x"
              << GetSystemMetrics(SM_CYSCREEN) << ", the box at " << RectText(boxAt) << "\n";

    ASSERT_TRUE(PressReturn());
    EXPECT_TRUE(testsupport::PollUntil([&] { return !IsWindow(box); }, 20000)) << "Return left the report open";
    for (const std::string& path : dropped) EXPECT_EQ(testfs::ReadText(path), "kept") << path;
}

}  // namespace
