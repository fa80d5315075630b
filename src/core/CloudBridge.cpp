/*
 * Keeps the program's single sink, built on first use and empty until set.
 */
#include "core/CloudBridge.h"

CloudBridge::Sink& CloudBridge::UserDataSink() {
    static Sink sink;
    return sink;
}
