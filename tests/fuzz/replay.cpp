// Runs a fuzz target once over every file of the folders given: the kept corpus as a
// regression suite where no fuzzer is built. An input that does not end within a bound fails
// the replay, named, instead of holding it for ever.
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{

// Far beyond any input of the corpora, whose replay takes a second in all, and beyond a
// sanitized build's on a loaded machine of two processors.
constexpr std::chrono::seconds inputBound{60};

struct Progress {
    std::mutex mutex;
    std::condition_variable changed;
    QString current;
    int done = 0;
    bool finished = false;
};

// Ends the process, naming the input, when an input has run past the bound.
void watch(Progress &progress)
{
    std::unique_lock lock(progress.mutex);
    while (!progress.finished) {
        const int seen = progress.done;
        if (!progress.changed.wait_for(
                lock, inputBound, [&] { return progress.finished || progress.done != seen; })) {
            QTextStream(stderr) << progress.current << " did not end within " << inputBound.count()
                                << " s\n";
            std::_Exit(1);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Progress progress;
    std::thread watchdog(watch, std::ref(progress));
    int files = 0;
    bool unreadable = false;
    for (int i = 1; i < argc && !unreadable; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) {
                unreadable = true;
                break;
            }
            const QByteArray bytes = file.readAll();
            {
                const std::lock_guard lock(progress.mutex);
                progress.current = file.fileName();
            }
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                   static_cast<size_t>(bytes.size()));
            const std::lock_guard lock(progress.mutex);
            ++progress.done;
            progress.changed.notify_one();
            ++files;
        }
    }
    {
        const std::lock_guard lock(progress.mutex);
        progress.finished = true;
        progress.changed.notify_one();
    }
    watchdog.join();
    if (unreadable)
        return 1;
    QTextStream(stdout) << files << " inputs replayed\n";
    return files > 0 ? 0 : 1;
}
