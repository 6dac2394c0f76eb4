// Served with the page: the policy allows no font from elsewhere.
import './fonts.css';
