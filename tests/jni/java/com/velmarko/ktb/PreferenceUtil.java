package com.velmarko.ktb;

import java.util.HashMap;

// Stands in for the host's preference store in the JNI tests. Like the platform's typed store,
// reading a value as another type throws ClassCastException.
public final class PreferenceUtil {
    private static final HashMap<String, Object> values = new HashMap<>();

    private PreferenceUtil() {}

    public static int getInt(String key, int defaultValue) {
        return values.containsKey(key) ? (Integer) values.get(key) : defaultValue;
    }

    public static float getFloat(String key, float defaultValue) {
        return values.containsKey(key) ? (Float) values.get(key) : defaultValue;
    }

    public static String getString(String key, String defaultValue) {
        return values.containsKey(key) ? (String) values.get(key) : defaultValue;
    }

    public static boolean getBool(String key, boolean defaultValue) {
        return values.containsKey(key) ? (Boolean) values.get(key) : defaultValue;
    }

    public static void setInt(String key, int value) { values.put(key, value); }

    public static void setFloat(String key, float value) { values.put(key, value); }

    public static void setString(String key, String value) { values.put(key, value); }

    public static void setBool(String key, boolean value) { values.put(key, value); }

    public static void remove(String key) { values.remove(key); }

    public static boolean contains(String key) { return values.containsKey(key); }

    // Test helpers: what Java really holds, seen from the Java side.

    public static void clear() { values.clear(); }

    // The code points of the key itself and of its string value, in hex: "<key> = <value>".
    public static String describe(String key) {
        return codePoints(key) + "= " + codePoints((String) values.get(key));
    }

    // Stores a value built in Java, for the way back to native code.
    public static void storeJavaText(String key) {
        values.put(key, "nul\0" + new String(Character.toChars(0x1F600)) + "\u00e9\u20ac");
    }

    private static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(point -> out.append(Integer.toHexString(point)).append(' '));
        return out.toString();
    }
}
