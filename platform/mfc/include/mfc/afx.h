// The MFC subset in one include, as the system's sources include it.
#pragma once

#include <mfc/array.h>
#include <mfc/cstring.h>
#include <mfc/file.h>
