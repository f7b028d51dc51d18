#pragma once

// What the fuzz targets share: a check that stops the run where an expectation about the core fails,
// so that libFuzzer keeps the input that broke it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Takes values off the front of the fuzz input; past its end every value is zero.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    { }

    [[nodiscard]] bool Empty() const { return m_offset >= m_size; }
    [[nodiscard]] size_t Left() const { return m_offset < m_size ? m_size - m_offset : 0; }

    template <typename T> T Take()
    {
        T value {};
        const size_t count = Left() < sizeof value ? Left() : sizeof value;
        if (count > 0)
            std::memcpy(&value, m_data + m_offset, count);
        m_offset += sizeof value;
        return value;
    }

    QByteArray TakeBytes(size_t count)
    {
        const size_t taken = Left() < count ? Left() : count;
        QByteArray bytes(reinterpret_cast<const char*>(m_data + m_offset), qsizetype(taken));
        m_offset += taken;
        return bytes;
    }

    QByteArray Rest() { return TakeBytes(Left()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};
