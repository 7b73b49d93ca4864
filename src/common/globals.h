#pragma once
// Process-wide start-up state, shared by every screen.
#include <cstdint>
#include <string>
#include <vector>

namespace momiji {

// Flags hold -1 for true and 0 for false, as everywhere in the program.
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

extern std::vector<std::string> gstrCmd;  // words of the command line
extern int16_t gintCmdCnt;                // number of words
extern uint8_t gbytDbMode;                // database mode from the settings file
extern int gblnFromJyuden;                // launched on the order screen (mode "1")
extern int gblnJyudenOpen;                // the order screen of mode "1" is open
extern int gblnFromJyuRead;               // launched on the order-import screen (mode "8")

}  // namespace momiji
