import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

// Runs the round trip with the game's classes in a child class loader, as an Android app's
// classes are: the library must find its host class through the loader that loaded it.
public class ChildLoaderLauncher {
    public static void main(String[] args) throws Exception {
        URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Class<?> test = Class.forName("palmreed.smsPack.JniRoundTrip", true, loader);
            if (test.getClassLoader() != loader) throw new IllegalStateException("the test class escaped the child loader");
            Method main = test.getMethod("main", String[].class);
            main.invoke(null, (Object) new String[] {args[1], args[2]});
        }
    }
}
