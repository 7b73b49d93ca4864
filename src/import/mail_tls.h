#pragma once
// Checking a mail server's certificate: the chain must lead to a certificate
// of the system's store (or to the shop's own certificate) and name the host.
#include <memory>
#include <string>

#include <vmime/vmime.hpp>

namespace momiji::importer {

// caFile: PEM file trusted besides the system store ("" for none).
std::shared_ptr<vmime::security::cert::certificateVerifier> makeCertificateVerifier(const std::string& caFile);

}  // namespace momiji::importer
