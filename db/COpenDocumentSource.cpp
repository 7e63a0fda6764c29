/*
 * Holds one process-wide pointer to the open-document source; replacing it hands back the previous
 * one, so a caller can restore it.
 */
#include "db/COpenDocumentSource.h"

namespace {

COpenDocumentSource* g_pOpenDocumentSource = nullptr;

} // namespace

COpenDocumentSource* GetOpenDocumentSource()
{
    return g_pOpenDocumentSource;
}

COpenDocumentSource* SetOpenDocumentSource(COpenDocumentSource* pSource)
{
    COpenDocumentSource* previous = g_pOpenDocumentSource;
    g_pOpenDocumentSource = pSource;
    return previous;
}
