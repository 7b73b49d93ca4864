/*
 * Defines the start-up globals the header declares, each flag starting false.
 */
#include "common/globals.h"

namespace momiji {

std::vector<std::string> gstrCmd;
int16_t gintCmdCnt = 0;
uint8_t gbytDbMode = 0;
int gblnFromJyuden = kFalse;
int gblnJyudenOpen = kFalse;
int gblnFromJyuRead = kFalse;

}  // namespace momiji
