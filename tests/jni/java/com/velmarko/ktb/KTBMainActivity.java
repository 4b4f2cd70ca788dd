package com.velmarko.ktb;

import java.util.ArrayList;

// Stands in for the host activity in the JNI tests: records each call with its arguments.
public final class KTBMainActivity {
    private static final ArrayList<String> calls = new ArrayList<>();

    private KTBMainActivity() {}

    public static void updateTopScoreLeaderboard(int mode, long score) {
        calls.add("updateTopScoreLeaderboard(" + mode + ", " + score + ")");
    }

    public static void showLeaderBoard() { calls.add("showLeaderBoard()"); }

    public static void showFBPage() { calls.add("showFBPage()"); }

    public static void showAppPage() { calls.add("showAppPage()"); }

    public static void showKeyboard(boolean shown) { calls.add("showKeyboard(" + shown + ")"); }

    // The calls so far, one a line; the record starts again empty.
    public static String takeCalls() {
        String taken = String.join("\n", calls);
        calls.clear();
        return taken;
    }
}
