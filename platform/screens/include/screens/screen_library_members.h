// The member definitions of ScreenLibrary, for the one source of each
// library (screen_library.cpp.in), which instantiates the template for its
// own name.
#pragma once

#include <screens/screen_classes.h>

namespace screens {

template <LibraryName Library>
CRuntimeClass* ScreenLibrary<Library>::Wnd(const char* code)
{
    return StubClass(Library.view(), code, true);
}

template <LibraryName Library>
CRuntimeClass* ScreenLibrary<Library>::Proc(const char* code)
{
    return StubClass(Library.view(), code, false);
}

}  // namespace screens
