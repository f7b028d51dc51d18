#pragma once

// Start-up figures for the launcher in scripts/: when a window's first paint has reached the screen,
// the program prints the monotonic clock and its peak resident set, then leaves its event loop.
// The launcher reads the clock before it starts the program, so the difference is the time from
// process start to first paint. With KORAVEL_EXIT_AT_FIRST_FRAME set the program ends right there,
// without its shutdown, so that an instruction count covers exec to the end of the first frame.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            watched->removeEventFilter(this);
            // The paint event opens the window's first frame; the queued call runs once the whole
            // frame, children included, has been drawn and handed to the display.
            QMetaObject::invokeMethod(this, &FirstPaintProbe::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report()
    {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("first-paint-ns %lld\npeak-rss-kb %ld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec, usage.ru_maxrss);
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("KORAVEL_EXIT_AT_FIRST_FRAME"))
            std::_Exit(0);
        QCoreApplication::exit(0);
    }

    bool m_painted = false;
};
