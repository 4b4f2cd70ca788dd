package com.velmarko.ktb;

// A host class of the right name whose methods all have other signatures than the game's.
public final class PreferenceUtil {
    private PreferenceUtil() {}

    public static long getInt(String key, long defaultValue) { return 1; }

    public static double getFloat(String key, double defaultValue) { return 1; }

    public static String getString(String key) { return "wrong"; }

    public static boolean getBool(String key) { return true; }

    public static void setInt(String key, long value) {}

    public static void setFloat(String key, double value) {}

    public static void setString(String key, Object value) {}

    public static void setBool(String key, int value) {}

    public static boolean remove(String key) { return true; }

    public static int contains(String key) { return 1; }
}
