/*
 * Provides vmime with a certificate verifier that checks the server's chain through GnuTLS. Each
 * verify call builds a fresh trust list from the system trust plus an optional PEM file, converts
 * every certificate of the chain from DER, and verifies the chain against the host name. Every
 * failure throws certificateException with a text saying why, after all GnuTLS objects are
 * released.
 */
#include "import/mail_tls.h"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <vector>

namespace momiji::importer {

namespace {

class TrustListVerifier : public vmime::security::cert::certificateVerifier {
public:
    explicit TrustListVerifier(std::string caFile) : caFile_(std::move(caFile)) {}

    void verify(vmime::shared_ptr<vmime::security::cert::certificateChain> chain,
                const vmime::string& hostname) override {
        using vmime::security::cert::certificateException;
        gnutls_x509_trust_list_t list = nullptr;
        if (gnutls_x509_trust_list_init(&list, 0) < 0) throw certificateException("trust list");
        std::vector<gnutls_x509_crt_t> certs;
        auto cleanup = [&] {
            for (auto c : certs) gnutls_x509_crt_deinit(c);
            gnutls_x509_trust_list_deinit(list, 1);
        };
        // The outcome of loading system trust is not checked; the shop's PEM file, when named,
        // must add at least one certificate or verification stops.
        gnutls_x509_trust_list_add_system_trust(list, 0, 0);
        if (!caFile_.empty() &&
            gnutls_x509_trust_list_add_trust_file(list, caFile_.c_str(), nullptr, GNUTLS_X509_FMT_PEM, 0, 0) <= 0) {
            cleanup();
            throw certificateException("証明書ファイル " + caFile_ + " を読み込めません");
        }
        // The chain's order is kept, so the first certificate passed to GnuTLS is the first one
        // vmime hands over.
        for (size_t i = 0; i < chain->getCount(); ++i) {
            vmime::byteArray der = chain->getAt(i)->getEncoded();
            gnutls_x509_crt_t crt = nullptr;
            gnutls_x509_crt_init(&crt);
            gnutls_datum_t d{const_cast<unsigned char*>(der.data()), static_cast<unsigned int>(der.size())};
            if (gnutls_x509_crt_import(crt, &d, GNUTLS_X509_FMT_DER) < 0) {
                gnutls_x509_crt_deinit(crt);
                cleanup();
                throw certificateException("証明書を読めません");
            }
            certs.push_back(crt);
        }
        if (certs.empty()) {
            cleanup();
            throw certificateException("証明書がありません");
        }
        gnutls_typed_vdata_st data{};
        data.type = GNUTLS_DT_DNS_HOSTNAME;
        data.data = reinterpret_cast<unsigned char*>(const_cast<char*>(hostname.c_str()));
        // A size of zero tells GnuTLS that the host name is a NUL-terminated string.
        data.size = 0;
        unsigned int status = 0;
        // A negative rc means the check could not run; otherwise status is zero only when the
        // chain is trusted and names the host.
        int rc = gnutls_x509_trust_list_verify_crt2(list, certs.data(), static_cast<unsigned int>(certs.size()),
                                                    &data, 1, 0, &status, nullptr);
        // Freed before either throw below; status keeps its value after cleanup.
        cleanup();
        if (rc < 0) throw certificateException(gnutls_strerror(rc));
        if (status != 0) {
            gnutls_datum_t text{};
            std::string why = "untrusted";
            // The status bits are turned into readable text; "untrusted" stays if printing fails.
            if (gnutls_certificate_verification_status_print(status, GNUTLS_CRT_X509, &text, 0) >= 0) {
                why.assign(reinterpret_cast<char*>(text.data), text.size);
                gnutls_free(text.data);
            }
            throw certificateException(why);
        }
    }

private:
    std::string caFile_;
};

}  // namespace

std::shared_ptr<vmime::security::cert::certificateVerifier> makeCertificateVerifier(const std::string& caFile) {
    return std::make_shared<TrustListVerifier>(caFile);
}

}  // namespace momiji::importer
