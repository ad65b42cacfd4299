// The service-pack text the version dialog and the start-up trace show,
// taken from "Support.inf" in the support-files folder. Apart from the
// application object, so that its fuzz target builds without the rest of
// the program.
#pragma once

#include <cstddef>
#include <string>

// The file's text: at most its first 65,535 bytes, up to the first NUL; ""
// when it cannot be read.
std::string ReadSupportInfo();
// "サービスパック " followed by what stands between the end of the first
// "ｻｰﾋﾞｽﾊﾟｯｸ" and the first "[=製品ｼﾘｱﾙNo=]", byte for byte; "" when either
// marker is missing or the serial mark comes first. The markers are found only where a character
// starts, never across a double-byte character.
std::string ServicePackText(const std::string& supportInfo);
// ServicePackText(ReadSupportInfo()) cut to `size` bytes on a character
// boundary.
void ReadServicePackText(char* text, size_t size);
