package com.velmarko.ktb;

// A host class of the right name whose methods all have other signatures than the game's.
public final class KTBMainActivity {
    private KTBMainActivity() {}

    public static void updateTopScoreLeaderboard(int mode, int score) {}

    public static void showLeaderBoard(int page) {}

    public void showFBPage() {}

    public static boolean showAppPage() { return true; }
}
