#pragma once
// Internals shared by the libcurl transfers (netz.cpp, netz_ftp.cpp, netzmail.cpp).

#include <QString>

#include <curl/curl.h>

namespace netz::intern {

// Initialises libcurl once per process.
void initialisiereCurl();

// `text`, followed by libcurl's error buffer in brackets when that holds anything.
QString mitTechnik(const QString& text, const char* puffer);

// Frees the handles of one transfer and its list (request headers, recipients) at the end of the scope.
struct CurlAufraeumen {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* liste = nullptr;
    CurlAufraeumen() = default;
    CurlAufraeumen(const CurlAufraeumen&) = delete;
    CurlAufraeumen& operator=(const CurlAufraeumen&) = delete;
    ~CurlAufraeumen() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (liste) curl_slist_free_all(liste);
    }
};

}  // namespace netz::intern
