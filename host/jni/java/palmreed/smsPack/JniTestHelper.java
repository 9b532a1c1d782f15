package palmreed.smsPack;

import java.util.ArrayList;
import java.util.List;

// The host side of the bridge as the game sees it: the static methods the game calls, which this
// test version records, and the native entries the host calls.
public class JniTestHelper {
    public static final List<String> calls = new ArrayList<>();

    public static void setSMS(int code) {
        calls.add("setSMS " + code);
    }

    public static void QuitGame(int code) {
        calls.add("QuitGame " + code);
    }

    public static native void setPackageName(String name);
    public static native void exitApp();
    public static native void GetBuy(int code);
}
