#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <functional>

// A count of work done, shown on one line of standard error for a batch that has run longer than a
// second, and only when standard error is a terminal: a log or a pipe gets no progress lines.
class Progress
{
public:
    using Clock = std::function<qint64()>; // milliseconds since some fixed moment

    Progress(QTextStream& out, bool isTerminal, QString label, qint64 total, Clock clock = {})
        : m_out(out)
        , m_isTerminal(isTerminal)
        , m_label(std::move(label))
        , m_total(total)
        , m_clock(std::move(clock))
    {
        if (!m_clock) {
            m_timer.start();
            m_clock = [this] { return m_timer.elapsed(); };
        }
        m_start = m_clock();
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    ~Progress() { Clear(); }

    // done items of the total are finished.
    void Show(qint64 done)
    {
        if (!m_isTerminal || m_clock() - m_start < ShowAfterMilliseconds)
            return;
        m_out << '\r' << m_label << ' ' << done << '/' << m_total << Qt::flush;
        m_shown = true;
    }

    // Erases the count, so that other output can take its line; the next Show writes it again.
    void Clear()
    {
        if (!m_shown)
            return;
        m_out << "\r\x1b[K" << Qt::flush;
        m_shown = false;
    }

    static constexpr qint64 ShowAfterMilliseconds = 1000;

private:
    QTextStream& m_out;
    bool m_isTerminal;
    QString m_label;
    qint64 m_total;
    Clock m_clock;
    QElapsedTimer m_timer;
    qint64 m_start = 0;
    bool m_shown = false;
};
