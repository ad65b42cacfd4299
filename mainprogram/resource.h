// The resource numbers of the main program.
#pragma once

inline constexpr unsigned kFrameResource = 104;       // the main frame: title, menu and accelerators
inline constexpr unsigned kMenuResource = 105;        // the main menu and its accelerators
inline constexpr unsigned kDirectMenuResource = 106;  // the direct menu's window
inline constexpr unsigned kServerNamePane = 107;      // the width of the SQL-server name pane
inline constexpr unsigned kServerVersionPane = 108;   // the width of the SQL-server version pane
inline constexpr unsigned kIdleText = 57345;          // "処理を選択してください。"
