// ClAutoBuffer: the scoped owner of a character array made with new[]; the
// array is freed with delete[] when the owner ends.
#pragma once

#include <cstddef>

class ClAutoBuffer {
public:
    ClAutoBuffer() = default;
    // Takes over `array` (or nothing, for null).
    explicit ClAutoBuffer(char* array) : array_(array) {}
    // A new zero-filled array of `size` bytes.
    explicit ClAutoBuffer(size_t size) : array_(new char[size]()) {}
    ~ClAutoBuffer() { delete[] array_; }
    ClAutoBuffer(const ClAutoBuffer&) = delete;
    ClAutoBuffer& operator=(const ClAutoBuffer&) = delete;

    char* Get() const { return array_; }
    // Frees the held array and takes over `array`.
    void Reset(char* array = nullptr)
    {
        if (array != array_) delete[] array_;
        array_ = array;
    }

private:
    char* array_ = nullptr;
};
