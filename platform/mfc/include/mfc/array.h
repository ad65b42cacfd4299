// CArray: a growable array with the MFC operations the system calls.
//
// Representation: a std::vector of the elements; sizes and indexes are int.
// Errors: an index outside the array throws std::out_of_range (MFC leaves it
// undefined); a negative size counts as 0.
#pragma once

#include <stdexcept>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(items_.size()); }

    // Appends a copy; returns its index.
    int Add(ARG_TYPE element)
    {
        items_.push_back(element);
        return GetSize() - 1;
    }

    TYPE& GetAt(int index) { return items_.at(static_cast<size_t>(index)); }
    const TYPE& GetAt(int index) const { return items_.at(static_cast<size_t>(index)); }
    TYPE& operator[](int index) { return GetAt(index); }
    const TYPE& operator[](int index) const { return GetAt(index); }

    void RemoveAll() { items_.clear(); }

    // New elements are value-initialised (0 for numbers, empty for texts);
    // `growBy` is accepted for MFC's shape and has no effect.
    void SetSize(int newSize, int growBy = -1)
    {
        (void)growBy;
        items_.resize(newSize < 0 ? 0 : static_cast<size_t>(newSize));
    }

private:
    std::vector<TYPE> items_;
};
