#include "drawing/qt/QtPaintingThread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <QSemaphore>
#include <QString>
#include <QThreadPool>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

namespace kit {

namespace {

// What Qt said while the pool started its thread. QThread::start reports a thread that
// cannot be made only so, and leaves the task it was given unrun.
std::string startWarning;

void keepStartWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (startWarning.empty()) startWarning = message.toStdString();
}

// Whether the process can still open the descriptors that a new Qt thread takes: the event
// dispatchers of the caller and of the pool thread take an eventfd each, the caller's two the
// first time. GLib aborts the process when it cannot have one, so they are asked for first.
Result<void> descriptorsForAThread() {
    std::array<int, 3> descriptors{};
    Result<void> result;
    std::size_t opened = 0;
    for (; opened < descriptors.size(); ++opened) {
        descriptors[opened] = eventfd(0, EFD_CLOEXEC);
        if (descriptors[opened] < 0) {
            result = Error{std::strerror(errno)};
            break;
        }
    }
    for (std::size_t i = 0; i < opened; ++i) close(descriptors[i]);
    return result;
}

Result<QtPaintingThread*> startThread(QtPaintingThread* thread) {
    if (Result<void> descriptors = descriptorsForAThread(); !descriptors) {
        return Error{"qt: cannot start a painting thread: " + descriptors.error().message};
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    // One thread, kept: a fill of the raster engine goes to the pool's other threads only
    // from a thread outside the pool, and a thread that expired would be made again mid-run.
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    QSemaphore started;
    const QtMessageHandler previous = qInstallMessageHandler(keepStartWarning);
    pool->start([&started] { started.release(); });
    qInstallMessageHandler(previous);
    if (!startWarning.empty()) return Error{"qt: cannot start a painting thread: " + startWarning};
    started.acquire();
    return thread;
}

}  // namespace

Result<QtPaintingThread*> QtPaintingThread::instance() {
    static QtPaintingThread thread;
    static const Result<QtPaintingThread*> started = startThread(&thread);
    return started;
}

void QtPaintingThread::run(const std::function<void()>& work) {
    QSemaphore done;
    std::exception_ptr failure;
    QThreadPool::globalInstance()->start([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    done.acquire();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kit
