/*
 * Gives each thread that handles messages its own queue and carries messages between threads.
 * Posts and input go through Enqueue into the posted or input list of the target thread, while a
 * SendMessage to another thread puts a SentRecord in its sent list and blocks until the reply.
 * GetMessage and PeekMessage look through these in Retrieve, in the order sent, posted, quit,
 * input, paint, timers, and GetMessage sleeps in WaitForWork when nothing is found. One mutex in
 * QueueState guards all queues and is released before a window procedure or the display is called.
 * Modal loops nest on a per-thread stack of frames.
 */
#include "platform/user/MessageQueue.h"

#include "platform/base/KernelObject.h"
#include "platform/display/Display.h"
#include "platform/user/Timers.h"
#include "platform/user/UserDetail.h"
#include "platform/user/Windows.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct ThreadQueue;

// A message sent from another thread; the sender blocks until done.
struct SentRecord {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    // Set once, together with result and under the QueueState mutex; later replies are dropped.
    bool done = false;
    // The reply is signalled on this queue's condition variable. The shared pointer keeps it alive
    // for whoever replies.
    std::shared_ptr<ThreadQueue> sender;
};

// One thread's waiting work. Other threads write into it, so everything but threadId is used under
// QueueState::mutex.
struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}
    DWORD threadId;
    std::deque<std::shared_ptr<SentRecord>> sent;
    std::deque<MSG> posted;
    std::deque<MSG> input;
    // A flag and not an entry in posted, so that WM_QUIT is handed out only when no matching
    // posted message is left.
    bool quit = false;
    int quitCode = 0;
    // Remembers a wake that came while the thread was not waiting; the next WaitForWork then
    // returns at once instead of sleeping over it.
    bool wakePending = false;
    // Signalled for new work and for replies to this thread's own sends.
    std::condition_variable cv;
};

// The state all threads share. The mutex covers the contents of the queues as well as these
// members.
struct QueueState {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<ThreadQueue>> queues;
    std::set<DWORD> ended;          // thread ids are never reused
    std::vector<DWORD> boundOrder;  // threads that own their queue, oldest first
    // The one thread that waits through the display; other GUI threads wait
    // on their own queue's condition variable.
    DWORD displayWaiter = 0;
    // Screen point of the latest mouse input, stamped on messages that carry no position of their
    // own.
    POINT lastPointer{0, 0};
};

// Never destroyed: workers may post while the process ends.
QueueState& State()
{
    static QueueState* state = new QueueState;
    return *state;
}

void EndThreadQueue(const std::shared_ptr<ThreadQueue>& q);

// Ends the queue with its thread: blocked senders get 0.
struct QueueBinding {
    std::shared_ptr<ThreadQueue> queue;
    ~QueueBinding()
    {
        if (queue)
            EndThreadQueue(queue);
    }
};
// Filled by the thread's first CurrentQueue call; its destructor ends the queue when the thread
// exits. A queue that only other threads have posted to is not bound yet.
thread_local QueueBinding t_binding;

// One running RunModalLoop call. It lives on that call's stack, and modalFrames points to it until
// the call returns.
struct ModalFrame {
    HWND hwnd;
    bool ended = false;
    int result = 0;
};

// Used by its own thread alone, so these members need no lock.
struct ThreadState {
    DWORD lastTime = 0;
    POINT lastPos{0, 0};
    // The sent message being handled now, or null. HandleSent's caller holds the shared pointer
    // that keeps the record alive.
    SentRecord* currentSent = nullptr;
    // The innermost loop is last.
    std::vector<ModalFrame*> modalFrames;
};
thread_local ThreadState t_state;

std::atomic<user::PreTranslateHook> g_preTranslateHook{nullptr};

void OnWindowDestroyed(HWND hwnd);

// Whichever thread comes first registers the listener, a single time for the process.
void EnsureDestroyListener()
{
    static std::once_flag once;
    std::call_once(once, [] { user::detail::AddDestroyListener(&OnWindowDestroyed); });
}

// "Locked" in a name means the caller already holds QueueState::mutex. Creating the queue here
// lets messages wait for a thread that has not asked for any yet. Null comes back for id 0 and for
// an ended thread.
std::shared_ptr<ThreadQueue> FindOrCreateLocked(QueueState& s, DWORD threadId)
{
    if (threadId == 0 || s.ended.count(threadId) != 0)
        return nullptr;
    auto& slot = s.queues[threadId];
    if (!slot)
        slot = std::make_shared<ThreadQueue>(threadId);
    return slot;
}

std::shared_ptr<ThreadQueue> CurrentQueue()
{
    // After the first call this path needs no lock, and it keeps the thread from entering
    // boundOrder twice.
    if (t_binding.queue)
        return t_binding.queue;
    EnsureDestroyListener();
    QueueState& s = State();
    const DWORD self = GetCurrentThreadId();
    std::lock_guard<std::mutex> lock(s.mutex);
    t_binding.queue = FindOrCreateLocked(s, self);
    s.boundOrder.push_back(self);
    return t_binding.queue;
}

void Reply(const std::shared_ptr<SentRecord>& record, LRESULT result)
{
    QueueState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // ReplyMessage may have answered already, and that result stands: after ReplyMessage(5), a
    // procedure that returns 7 still gives the sender 5.
    if (record->done)
        return;
    record->result = result;
    record->done = true;
    record->sender->cv.notify_all();
}

// Frees senders whose messages will not be handled any more; without this they would block for
// good.
void ReplyZeroLocked(std::deque<std::shared_ptr<SentRecord>>& records)
{
    for (auto& record : records) {
        if (!record->done) {
            record->result = 0;
            record->done = true;
            record->sender->cv.notify_all();
        }
    }
    records.clear();
}

void EndThreadQueue(const std::shared_ptr<ThreadQueue>& q)
{
    QueueState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        ReplyZeroLocked(q->sent);
        q->posted.clear();
        q->input.clear();
        s.queues.erase(q->threadId);
        // Marked in the same locked step that erases the queue, so that a late post cannot create
        // a new one that nobody would read.
        s.ended.insert(q->threadId);
        std::erase(s.boundOrder, q->threadId);
        // Frees the role for the next thread that enters WaitForWork.
        if (s.displayWaiter == q->threadId)
            s.displayWaiter = 0;
    }
    user::detail::KillThreadTimers(q->threadId);
}

// Clears what is still addressed to the dead window out of every queue, not just this thread's,
// and then its timers.
void OnWindowDestroyed(HWND hwnd)
{
    QueueState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto& [id, q] : s.queues) {
            std::erase_if(q->posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
            std::erase_if(q->input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
            // Records are gathered here as they leave the list, so that their senders can be
            // answered with 0.
            std::deque<std::shared_ptr<SentRecord>> dead;
            std::erase_if(q->sent, [&](const std::shared_ptr<SentRecord>& r) {
                if (r->hwnd != hwnd)
                    return false;
                dead.push_back(r);
                return true;
            });
            ReplyZeroLocked(dead);
        }
    }
    user::detail::KillWindowTimers(hwnd);
    // A modal loop for this window may sit in GetMessage: wake it to end.
    for (ModalFrame* frame : t_state.modalFrames) {
        if (frame->hwnd == hwnd) {
            // One message is enough: RunModalLoop checks its window again after each message it
            // handles.
            PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
            break;
        }
    }
}

// Does nothing for a thread without a queue.
void WakeQueue(DWORD threadId)
{
    QueueState& s = State();
    bool viaDisplay = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.queues.find(threadId);
        if (it == s.queues.end())
            return;
        // Set under the lock, so a thread that has found no work but is not asleep yet still
        // notices the wake.
        it->second->wakePending = true;
        it->second->cv.notify_all();
        // A thread never waits while it runs: its own posts need no display wake.
        viaDisplay = s.displayWaiter == threadId && threadId != GetCurrentThreadId();
    }
    // Outside our lock: the display may feed input back into the queues.
    if (viaDisplay)
        GetDisplay()->Wake();
}

bool Enqueue(DWORD threadId, const MSG& msg, bool input)
{
    QueueState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto q = FindOrCreateLocked(s, threadId);
        if (!q)
            return false;
        // Time and position are filled in on a copy at the moment of queueing; PostMessage and
        // PostThreadMessage pass zeros for both.
        MSG m = msg;
        m.time = user::detail::CurrentTime();
        if (input && m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            s.lastPointer = m.pt;   // mouse input carries its screen point
        else
            m.pt = s.lastPointer;
        (input ? q->input : q->posted).push_back(m);
    }
    // Called after the lock is released, because WakeQueue takes the same non-recursive mutex.
    WakeQueue(threadId);
    return true;
}

void HandleSent(const std::shared_ptr<SentRecord>& record)
{
    // Handling can nest: the procedure may block in a SendMessage of its own and serve another
    // sent message there. Restoring the outer record keeps InSendMessage and ReplyMessage right
    // afterwards.
    SentRecord* outer = t_state.currentSent;
    t_state.currentSent = record.get();
    // The window may have died since the record was queued; the sender then gets 0.
    const LRESULT result = user::detail::IsLiveWindow(record->hwnd)
        ? user::detail::CallProc(record->hwnd, record->message, record->wParam, record->lParam)
        : 0;
    t_state.currentSent = outer;
    Reply(record, result);
}

void HandleSentMessages(const std::shared_ptr<ThreadQueue>& q)
{
    QueueState& s = State();
    for (;;) {
        std::shared_ptr<SentRecord> record;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (q->sent.empty())
                return;
            // Taken out one at a time and handled without the lock, since the procedure may itself
            // send, post or retrieve messages and so change this list.
            record = q->sent.front();
            q->sent.pop_front();
        }
        HandleSent(record);
    }
}

// PeekMessage's window filter: null = all, (HWND)-1 = thread messages only,
// a window = it and its descendants (gathered before taking our lock, since
// the window tree is not ours to walk under it).
class WindowFilter {
public:
    explicit WindowFilter(HWND filter) : filter_(filter)
    {
        if (filter_ != nullptr && filter_ != kThreadOnly)
            Collect(filter_);
    }
    bool operator()(HWND hwnd) const
    {
        if (filter_ == nullptr)
            return true;
        if (filter_ == kThreadOnly)
            return hwnd == nullptr;
        return family_.count(hwnd) != 0;
    }

private:
    static inline HWND const kThreadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
    void Collect(HWND hwnd)
    {
        family_.insert(hwnd);
        for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            Collect(child);
    }
    HWND filter_;
    std::unordered_set<HWND> family_;
};

// Both bounds 0 mean no filter; otherwise the range includes both ends.
bool InRange(UINT message, UINT first, UINT last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Takes the first match in queue order and leaves the messages it passes over where they are.
bool TakeFromLocked(std::deque<MSG>& list, const WindowFilter& filter, UINT first, UINT last, bool remove,
                    MSG* out)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (filter(it->hwnd) && InRange(it->message, first, last)) {
            *out = *it;
            if (remove)
                list.erase(it);
            return true;
        }
    }
    return false;
}

// Drops a queued message whose window died after it was queued.
void DropLocked(std::deque<MSG>& list, const MSG& msg)
{
    // The lock was released after the message was copied, so it has to be found again by its
    // fields. Finding nothing is fine: OnWindowDestroyed may have removed it meanwhile.
    auto it = std::find_if(list.begin(), list.end(), [&](const MSG& m) {
        return m.hwnd == msg.hwnd && m.message == msg.message && m.wParam == msg.wParam &&
               m.lParam == msg.lParam && m.time == msg.time;
    });
    if (it != list.end())
        list.erase(it);
}

// Feeds GetMessageTime and GetMessagePos. A peek that leaves the message in the queue counts too.
void NoteRetrieved(const MSG& msg)
{
    t_state.lastTime = msg.time;
    t_state.lastPos = msg.pt;
}

// One retrieval in queue order; sent messages are handled first.
bool Retrieve(const std::shared_ptr<ThreadQueue>& q, MSG* out, HWND hwndFilter, UINT first, UINT last, bool remove)
{
    user::detail::FlushWindowDCs();
    // Runs whatever the filter says, so even a PeekMessage that finds nothing may have called
    // window procedures.
    HandleSentMessages(q);
    const WindowFilter filter(hwndFilter);
    QueueState& s = State();
    const DWORD self = q->threadId;

    // The first pass takes posted messages and the second input, with the quit check at the end of
    // the first.
    for (bool input : {false, true}) {
        for (;;) {
            MSG msg{};
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                if (!TakeFromLocked(input ? q->input : q->posted, filter, first, last, remove, &msg))
                    break;
            }
            if (msg.hwnd != nullptr && !user::detail::IsLiveWindow(msg.hwnd)) {
                // A removing call has already taken the message out. A peek has not, and would
                // find the same dead message again on every turn of this loop if it were not
                // dropped.
                if (!remove) {
                    std::lock_guard<std::mutex> lock(s.mutex);
                    DropLocked(input ? q->input : q->posted, msg);
                }
                continue;
            }
            if (input && remove)
                user::detail::NoteRetrievedInput(msg);
            *out = msg;
            NoteRetrieved(msg);
            return true;
        }
        if (!input) {
            std::lock_guard<std::mutex> lock(s.mutex);
            // WM_QUIT obeys the message range but not the window filter.
            if (q->quit && InRange(WM_QUIT, first, last)) {
                *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q->quitCode), 0,
                           user::detail::CurrentTime(), s.lastPointer};
                // A removed WM_QUIT is delivered once; a peek leaves it for the next call.
                if (remove)
                    q->quit = false;
                NoteRetrieved(*out);
                return true;
            }
        }
    }

    // WM_PAINT is made up on the spot and stored nowhere, so remove has no bearing on it: it comes
    // again as long as NextWindowToPaint names the window.
    if (InRange(WM_PAINT, first, last)) {
        HWND paint = user::detail::NextWindowToPaint(self);
        if (paint != nullptr && filter(paint)) {
            std::lock_guard<std::mutex> lock(s.mutex);
            *out = MSG{paint, WM_PAINT, 0, 0, user::detail::CurrentTime(), s.lastPointer};
            NoteRetrieved(*out);
            return true;
        }
    }

    // Timers come last, so posted messages, input and painting can hold them back.
    if (InRange(WM_TIMER, first, last)) {
        MSG msg{};
        // std::cref passes the filter without copying its set of windows.
        if (user::detail::TakeDueTimer(self, std::cref(filter), remove, &msg)) {
            std::lock_guard<std::mutex> lock(s.mutex);
            msg.pt = s.lastPointer;
            *out = msg;
            NoteRetrieved(msg);
            return true;
        }
    }
    return false;
}

// Blocks until new work may have arrived (or the next timer is due).
void WaitForWork(const std::shared_ptr<ThreadQueue>& q)
{
    // A negative value means that no timer limits the wait.
    const int timeout = user::detail::MillisecondsToNextTimer(q->threadId);
    QueueState& s = State();
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        // Catches work that came after Retrieve's last look; without this test the thread would go
        // to sleep on a message already queued.
        if (q->wakePending || !q->sent.empty()) {
            q->wakePending = false;
            return;
        }
        // The first thread to wait takes the display role and keeps it until it ends.
        if (s.displayWaiter == 0)
            s.displayWaiter = q->threadId;
        if (s.displayWaiter != q->threadId) {
            // Tested again on each wake-up, so a spurious one does not end the wait.
            auto ready = [&] { return q->wakePending || !q->sent.empty(); };
            if (timeout < 0)
                q->cv.wait(lock, ready);
            else
                q->cv.wait_for(lock, std::chrono::milliseconds(timeout), ready);
            q->wakePending = false;
            return;
        }
    }
    // Waits without the lock, because input arriving from the display is queued through
    // PostInputMessage, which needs it.
    GetDisplay()->WaitForInput(timeout);
    std::lock_guard<std::mutex> lock(s.mutex);
    // Clearing the flag loses nothing, as the callers run Retrieve again after every wait.
    q->wakePending = false;
}

} // namespace

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == nullptr)
        return PostThreadMessage(GetCurrentThreadId(), Msg, wParam, lParam);
    if (!user::detail::IsLiveWindow(hWnd))
        return FALSE;
    // The posting thread may have no queue itself. The listener has to be in place before a
    // message is queued, or the window's death would not clear it.
    EnsureDestroyListener();
    const MSG msg{hWnd, Msg, wParam, lParam, 0, {0, 0}};
    return Enqueue(user::detail::WindowThread(hWnd), msg, false) ? TRUE : FALSE;
}

// Within one thread this is a plain call that passes the queue by. Across threads it blocks until
// the reply, and gives 0 if the window is dead or its thread has ended.
LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!user::detail::IsLiveWindow(hWnd))
        return 0;
    const DWORD target = user::detail::WindowThread(hWnd);
    const DWORD self = GetCurrentThreadId();
    if (target == self)
        return user::detail::CallProc(hWnd, Msg, wParam, lParam);

    // The sender needs a queue of its own, since the reply is signalled on its condition variable.
    auto me = CurrentQueue();
    auto record = std::make_shared<SentRecord>();
    *record = SentRecord{hWnd, Msg, wParam, lParam, 0, false, me};
    QueueState& s = State();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto q = FindOrCreateLocked(s, target);
        if (!q)
            return 0;
        q->sent.push_back(record);
    }
    WakeQueue(target);

    // While waiting, serve what other threads send to us: two GUI threads
    // sending to each other must not deadlock.
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!record->done) {
        if (!me->sent.empty()) {
            auto incoming = me->sent.front();
            me->sent.pop_front();
            // The procedure runs without the lock. The loop then tests done afresh, because the
            // reply may have come in the meantime and its signal would not be repeated.
            lock.unlock();
            HandleSent(incoming);
            lock.lock();
            continue;
        }
        // No predicate is needed: the loop checks both done and sent after every wake-up. Posted
        // messages and input stay queued during the wait.
        me->cv.wait(lock);
    }
    return record->result;
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (idThread == GetCurrentThreadId()) {
        // Called for its effect: it creates the queue of this thread if there is none. Another
        // thread must already have one, or the post fails.
        CurrentQueue();
    } else {
        QueueState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.queues.count(idThread) == 0)
            return FALSE;
    }
    const MSG msg{nullptr, Msg, wParam, lParam, 0, {0, 0}};
    return Enqueue(idThread, msg, false) ? TRUE : FALSE;
}

void PostQuitMessage(int nExitCode)
{
    // Needs no wake, as the flag concerns the calling thread, which is running. A second call
    // before WM_QUIT is retrieved replaces the exit code.
    auto q = CurrentQueue();
    std::lock_guard<std::mutex> lock(State().mutex);
    q->quit = true;
    q->quitCode = nExitCode;
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (lpMsg == nullptr)
        return -1;
    auto q = CurrentQueue();
    // Looks again after every wake, since what arrived may not pass the filter or may have been a
    // sent message, which yields nothing to return.
    while (!Retrieve(q, lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true))
        WaitForWork(q);
    return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    return Retrieve(CurrentQueue(), lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0)
        ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return FALSE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    return user::detail::TranslateKeyMessage(*lpMsg) ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (lpMsg == nullptr)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        // Only a TIMERPROC a live timer holds: lParam may come from anyone's PostMessage.
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        if (user::detail::IsLiveTimerProc(lpMsg->hwnd, lpMsg->wParam, proc))
            proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, user::detail::CurrentTime());
        return 0;
    }
    if (lpMsg->hwnd == nullptr)
        return 0;
    // True means the message was used up there and must not reach the window procedure.
    if (user::detail::ScrollBarTrackFilter(*lpMsg))
        return 0;
    return user::detail::CallProc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL WaitMessage()
{
    auto q = CurrentQueue();
    MSG msg;
    // Only peeks, so the message that ended the wait is still there for the next GetMessage.
    while (!Retrieve(q, &msg, nullptr, 0, 0, false))
        WaitForWork(q);
    return TRUE;
}

DWORD GetQueueStatus(UINT flags)
{
    auto q = CurrentQueue();
    const DWORD self = q->threadId;
    UINT kinds = 0;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (!q->sent.empty())
            kinds |= QS_SENDMESSAGE;
        if (!q->posted.empty() || q->quit)
            kinds |= QS_POSTMESSAGE;
        for (const MSG& m : q->input) {
            // Tested before the mouse range, which includes WM_MOUSEMOVE; otherwise a move would
            // count as a button.
            if (m.message == WM_MOUSEMOVE)
                kinds |= QS_MOUSEMOVE;
            else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
                kinds |= QS_MOUSEBUTTON;
            else
                kinds |= QS_KEY;
        }
    }
    if (user::detail::NextWindowToPaint(self) != nullptr)
        kinds |= QS_PAINT;
    MSG timer;
    // remove is false, so asking for the status does not use up the timer.
    if (user::detail::TakeDueTimer(self, [](HWND) { return true; }, false, &timer))
        kinds |= QS_TIMER;
    kinds &= flags;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(kinds), static_cast<WORD>(kinds)));
}

// Gives equal names the same id for the life of the process, whichever thread asks, and ignores
// case: "Ready" and "READY" share one.
UINT RegisterWindowMessage(LPCSTR lpString)
{
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    static std::mutex mutex;
    static std::map<std::string, UINT> ids;
    static UINT next = 0xC000;
    std::string key(lpString);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    std::lock_guard<std::mutex> lock(mutex);
    auto it = ids.find(key);
    if (it != ids.end())
        return it->second;
    // Ids run from 0xC000 to 0xFFFF, enough for 16384 names. After that new names get 0, while
    // known ones are still found above.
    if (next > 0xFFFF)
        return 0;
    ids.emplace(key, next);
    return next++;
}

DWORD GetMessagePos()
{
    // Each coordinate is cut to 16 bits and has to be read back as signed: x = -5 is stored as
    // 0xFFFB.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(t_state.lastPos.x), static_cast<WORD>(t_state.lastPos.y)));
}

LONG GetMessageTime()
{
    return static_cast<LONG>(t_state.lastTime);
}

BOOL InSendMessage()
{
    return t_state.currentSent != nullptr ? TRUE : FALSE;
}

// Lets the sender go on while the procedure is still running; the value the procedure returns
// later is ignored. A second call changes nothing but still returns TRUE.
BOOL ReplyMessage(LRESULT lResult)
{
    SentRecord* current = t_state.currentSent;
    if (current == nullptr)
        return FALSE;
    QueueState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!current->done) {
        current->result = lResult;
        current->done = true;
        current->sender->cv.notify_all();
    }
    return TRUE;
}

namespace user {

void SetPreTranslateHook(PreTranslateHook hook)
{
    g_preTranslateHook.store(hook);
}

PreTranslateHook GetPreTranslateHook()
{
    return g_preTranslateHook.load();
}

void ProcessMessage(MSG* msg)
{
    PreTranslateHook hook = g_preTranslateHook.load();
    // A hook that returns true has consumed the message, which is then neither translated nor
    // dispatched.
    if (hook != nullptr && hook(msg))
        return;
    TranslateMessage(msg);
    DispatchMessage(msg);
}

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        // The wParam of WM_QUIT is the exit code given to PostQuitMessage.
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got < 0)
            return -1;
        ProcessMessage(&msg);
    }
}

// Returns EndModalLoop's result, 0 when keepRunning says stop, or -1 when the window dies or
// WM_QUIT comes. The checks run in that order before each message, so a loop that was ended
// reports its result even if its window has died since.
int RunModalLoop(HWND hwnd, const std::function<bool()>& keepRunning)
{
    ModalFrame frame{hwnd};
    t_state.modalFrames.push_back(&frame);
    int result = 0;
    for (;;) {
        if (frame.ended) {
            result = frame.result;
            break;
        }
        if (keepRunning && !keepRunning()) {
            result = 0;
            break;
        }
        if (!detail::IsLiveWindow(hwnd)) {
            result = -1;
            break;
        }
        MSG msg;
        // No window filter: the thread's other windows and timers go on working during the loop.
        const BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The outer loop must see the quit too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            result = -1;
            break;
        }
        ProcessMessage(&msg);
    }
    // The frame is about to leave the stack, so no pointer to it may remain.
    std::erase(t_state.modalFrames, &frame);
    return result;
}

// Ends a loop of the calling thread only, and does nothing if none runs for the window.
void EndModalLoop(HWND hwnd, int result)
{
    for (auto it = t_state.modalFrames.rbegin(); it != t_state.modalFrames.rend(); ++it) {
        // Searches from the innermost loop and skips those already ended, so two nested loops on
        // one window take two calls.
        if ((*it)->hwnd == hwnd && !(*it)->ended) {
            (*it)->ended = true;
            (*it)->result = result;
            // Wakes the loop if this came inside GetMessage (a sent message).
            PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
            return;
        }
    }
}

int PumpMessagesUntilIdle()
{
    int handled = 0;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Put back for the outer loop to see; the quit is not counted as handled.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ProcessMessage(&msg);
        ++handled;
    }
    return handled;
}

} // namespace user

namespace user::detail {

DWORD CurrentTime()
{
    // Keeps the low 32 bits of the millisecond clock, which wrap after about 49.7 days. Compare
    // two times by their unsigned difference.
    return static_cast<DWORD>(CurrentTime64());
}

void PostInputMessage(const MSG& msg)
{
    DWORD target = 0;
    if (msg.hwnd != nullptr) {
        // Input for a window that has died is dropped, not passed to another.
        if (!IsLiveWindow(msg.hwnd))
            return;
        target = WindowThread(msg.hwnd);
    } else {
        // Keys with no focus and no active window: the oldest GUI thread.
        QueueState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.boundOrder.empty())
            return;
        target = s.boundOrder.front();
    }
    Enqueue(target, msg, true);
}

void WakeThread(DWORD threadId)
{
    WakeQueue(threadId);
}

void WakeAllThreads()
{
    // The ids are copied first because WakeQueue locks the same mutex. A queue that ends in
    // between is just not found.
    std::vector<DWORD> ids;
    {
        QueueState& s = State();
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& entry : s.queues)
            ids.push_back(entry.first);
    }
    for (DWORD id : ids)
        WakeQueue(id);
}

// Creates the queue ahead of the first message call, so that other threads can already post to
// this one by id.
void BindCurrentThreadQueue()
{
    CurrentQueue();
}

} // namespace user::detail
