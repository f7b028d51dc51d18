#pragma once

#include <QString>

#include <stdexcept>

// A failed platform operation (a file that cannot be opened, a short read, a failed write).
// Its text is shown to the user as it is, in the main window's error box.
class PlatformError : public std::runtime_error
{
public:
    explicit PlatformError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    { }

    [[nodiscard]] const QString& Text() const { return m_text; }

    // "Cannot open file "<full path>". <reason>" and "Cannot create file "<full path>". <reason>"
    [[nodiscard]] static PlatformError CannotOpen(const QString& path, const QString& reason);
    [[nodiscard]] static PlatformError CannotCreate(const QString& path, const QString& reason);
    // "Out of memory while expanding memory stream": a buffer that could not grow to hold a file.
    [[nodiscard]] static PlatformError OutOfMemory();

private:
    QString m_text;
};
