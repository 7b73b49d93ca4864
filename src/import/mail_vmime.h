#pragma once
// Shared set-up of vmime for the mail layer (not for callers of it).

namespace momiji::importer {

// Installs vmime's platform handler once per process.
void initVmime();

}  // namespace momiji::importer
