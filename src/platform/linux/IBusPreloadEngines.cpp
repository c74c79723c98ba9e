// GLib's headers name struct members "signals", which Qt defines as a macro:
// they come first, in a file of their own.
#include <gio/gio.h>

#include "IBusPreloadEngines.h"

QStringList ibusPreloadEngines()
{
    static constexpr char kSchema[] = "org.freedesktop.ibus.general";
    QStringList names;
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    // g_settings_new aborts the process on an unknown schema: look it up first.
    GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    if (!schema)
        return names;
    const bool hasKey = g_settings_schema_has_key(schema, "preload-engines");
    g_settings_schema_unref(schema);
    if (!hasKey)
        return names;
    GSettings *settings = g_settings_new(kSchema);
    gchar **engines = g_settings_get_strv(settings, "preload-engines");
    for (gchar **e = engines; e && *e; ++e)
        names << QString::fromUtf8(*e);
    g_strfreev(engines);
    g_object_unref(settings);
    return names;
}
